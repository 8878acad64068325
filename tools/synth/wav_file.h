// Writes sounds as 16-bit mono PCM WAV files: the format the game's sounds ship in. Used by the
// sound tool and by tests that need WAV files of their own.
#pragma once

#include <span>
#include <string>

namespace dribo::synth {

/// Writes `samples` (-1..1; beyond is clipped) at `sampleRate` Hz to `file`, replacing it.
/// Returns false and sets `error` when the file cannot be written.
bool WriteWav(const std::string& file, std::span<const float> samples, int sampleRate,
              std::string& error);

}  // namespace dribo::synth
