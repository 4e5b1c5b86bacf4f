# The version the build gives the project ("major.minor.patch"), for the test
# of the version text the program shows.
target_compile_definitions(kestrum_rules_tests PRIVATE KESTRUM_PROJECT_VERSION="${PROJECT_VERSION}")
