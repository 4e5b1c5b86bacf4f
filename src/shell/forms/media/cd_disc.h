// The audio CD in a drive, or a disc image, read through libcdio.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _CdIo CdIo_t;

namespace kestrum::media {

inline constexpr int CdSectorBytes = 2352; // 1/75 s of 44.1 kHz 16-bit stereo
inline constexpr int CdSectorsPerSecond = 75;

struct CdTrack {
    int Number = 0;
    std::int32_t FirstLsn = 0, LastLsn = 0; // sectors, both inclusive
    bool Audio = false;
};

class CdDisc {
  public:
    // The disc in the system's default drive (an empty source), in the drive of
    // a device path, or in a disc image (a .cue or other image libcdio reads).
    // nullptr when there is no drive, no disc, or no audio track on it.
    static std::shared_ptr<CdDisc> Open(const std::string& source);
    ~CdDisc();
    CdDisc(const CdDisc&) = delete;
    CdDisc& operator=(const CdDisc&) = delete;

    const std::vector<CdTrack>& Tracks() const { return tracks_; }
    // The audio track of that number; nullptr when there is none.
    const CdTrack* AudioTrack(int number) const;
    // The track that holds a sector; nullptr outside every track.
    const CdTrack* TrackAt(std::int32_t lsn) const;
    // The last sector of the run of audio tracks that starts with `track`: what
    // plays on from it to the end of the disc's music.
    std::int32_t LastAudioLsnFrom(const CdTrack& track) const;

    // Reads `count` audio sectors from `lsn` into `out` (count x 2352 bytes).
    // Safe from any thread. False on a read error.
    bool ReadAudio(std::int32_t lsn, int count, void* out);

  private:
    explicit CdDisc(CdIo_t* cdio) : cdio_(cdio) {}
    CdIo_t* cdio_;
    std::mutex lock_;
    std::vector<CdTrack> tracks_;
};

} // namespace kestrum::media
