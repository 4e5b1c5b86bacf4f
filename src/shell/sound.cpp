/*
 * Plays a numbered sound effect through the host, or spends the same time waiting when sound is
 * off.
 */
#include "shell/sound.h"

#include "shell/game.h"

namespace kestrum {

// The index is the effect number, so the order must match the constants in sound_numbers.h.
const std::array<SoundEffect, 21> SoundTable = {{
    {"", 0},
    {"back.wav", 10},
    {"bomb.wav", 200},
    {"chan2.wav", 100},
    {"CHORUS1.WAV", 546},
    {"CHORUS3.WAV", 668},
    {"DOWN1.WAV", 244},
    {"DOWN2.WAV", 404},
    {"FAN1.WAV", 434},
    {"FAN2.WAV", 476},
    {"FAN5.WAV", 526},
    {"go.wav", 10},
    {"magic.wav", 200},
    {"PIPO2.WAV", 46},
    {"PIPO5.WAV", 26},
    {"PIPO6.WAV", 94},
    {"PIYO6.WAV", 94},
    {"SUCHA1.WAV", 344},
    {"SUCHA3.WAV", 582},
    {"trash.wav", 20},
    {"warp.wav", 200},
}};

void PlaySound(Game& g, int n) {
    if (n <= 0 || n >= static_cast<int>(SoundTable.size()))
        return;
    const SoundEffect& effect = SoundTable[n];
    if (!g.SoundOn) {
        // Both paths last Length times 5 ms: warp.wav, at 200 units, takes 1000 ms either way.
        g.host.Wait(effect.Length, 5);
        return;
    }
    if (effect.File[0] == '\0')
        return;
    std::filesystem::path file = FindFileNoCase(g.Dirs.Data("wav"), effect.File);
    g.host.PlaySound(n, file.string(), effect.Length * 5);
}

} // namespace kestrum
