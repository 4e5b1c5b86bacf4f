/*
 * Opens a disc through libcdio and copies its track table into tracks_ once, in Open. Later track
 * lookups search that copy without touching the drive; ReadAudio alone goes back to the libcdio
 * handle, which the disc owns until it is destroyed.
 */
#include "shell/forms/media/cd_disc.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>

namespace kestrum::media {

namespace {

// libcdio speaks of missing drives and odd discs on stderr; the game has no
// drive to be told about, so only real faults would be worth a line, and the
// game writes no log.
void QuietLog(cdio_log_level_t, const char*) {}

} // namespace

std::shared_ptr<CdDisc> CdDisc::Open(const std::string& source) {
    // A static initialiser runs once, so the quiet handler is in place before the first cdio_open.
    static const bool quiet = (cdio_log_set_handler(QuietLog), true);
    (void)quiet;
    CdIo_t* cdio =
        source.empty() ? cdio_open(nullptr, DRIVER_DEVICE) : cdio_open(source.c_str(), DRIVER_UNKNOWN);
    if (!cdio)
        return nullptr;
    // The disc owns the handle from here on, so each early return below also closes it.
    std::shared_ptr<CdDisc> disc(new CdDisc(cdio));
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
        return nullptr;
    for (int t = first; t < first + count; ++t) {
        CdTrack track;
        track.Number = t;
        track.FirstLsn = cdio_get_track_lsn(cdio, static_cast<track_t>(t));
        track.LastLsn = cdio_get_track_last_lsn(cdio, static_cast<track_t>(t));
        track.Audio = cdio_get_track_format(cdio, static_cast<track_t>(t)) == TRACK_FORMAT_AUDIO;
        // A track without a valid extent is left out, so a track's number need not match its index
        // in tracks_.
        if (track.FirstLsn == CDIO_INVALID_LSN || track.LastLsn == CDIO_INVALID_LSN ||
            track.LastLsn < track.FirstLsn)
            continue;
        disc->tracks_.push_back(track);
    }
    // Data tracks stay in the table, since they end a run in LastAudioLsnFrom.
    for (const CdTrack& t : disc->tracks_)
        if (t.Audio)
            return disc;
    return nullptr;
}

CdDisc::~CdDisc() {
    cdio_destroy(cdio_);
}

const CdTrack* CdDisc::AudioTrack(int number) const {
    for (const CdTrack& t : tracks_)
        if (t.Number == number)
            return t.Audio ? &t : nullptr;
    return nullptr;
}

const CdTrack* CdDisc::TrackAt(std::int32_t lsn) const {
    for (const CdTrack& t : tracks_)
        if (lsn >= t.FirstLsn && lsn <= t.LastLsn)
            return &t;
    return nullptr;
}

// With tracks 1 and 2 audio, 3 data and 4 audio, starting from 1 gives the last sector of 2. A
// data track yields its own last sector.
std::int32_t CdDisc::LastAudioLsnFrom(const CdTrack& track) const {
    std::int32_t last = track.LastLsn;
    bool on = false;
    for (const CdTrack& t : tracks_) {
        if (t.Number == track.Number)
            on = true;
        if (!on)
            continue;
        if (!t.Audio)
            break;
        last = t.LastLsn;
    }
    return last;
}

bool CdDisc::ReadAudio(std::int32_t lsn, int count, void* out) {
    // Callers on different threads share one handle, so reads take turns.
    std::lock_guard<std::mutex> hold(lock_);
    return cdio_read_audio_sectors(cdio_, out, lsn, static_cast<uint32_t>(count)) == DRIVER_OP_SUCCESS;
}

} // namespace kestrum::media
