/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and writes it out in one
 * call. The helpers append to one byte vector, so the order of the calls is the file's layout.
 */
#include "synth/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace dribo::synth {

namespace {

// WAV is little-endian whatever the machine.
void PutLittleEndian(std::vector<char>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// The array type admits four-character literals; their terminating zero is left out.
void PutTag(std::vector<char>& out, const char (&tag)[5]) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::string& file, std::span<const float> samples, int sampleRate,
              std::string& error) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  const auto rate = static_cast<std::uint32_t>(sampleRate);

  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutTag(bytes, "RIFF");
  // Counts the bytes after this field: 100 samples take 200 bytes, so it holds 236.
  PutLittleEndian(bytes, 36 + dataBytes, 4);
  PutTag(bytes, "WAVE");
  PutTag(bytes, "fmt ");
  PutLittleEndian(bytes, 16, 4);  // size of the format block
  PutLittleEndian(bytes, 1, 2);   // PCM
  PutLittleEndian(bytes, kChannels, 2);
  PutLittleEndian(bytes, rate, 4);
  PutLittleEndian(bytes, rate * kChannels * kBytesPerSample, 4);  // bytes per second
  PutLittleEndian(bytes, kChannels * kBytesPerSample, 2);         // bytes per frame
  PutLittleEndian(bytes, 8 * kBytesPerSample, 2);                 // bits per sample
  PutTag(bytes, "data");
  PutLittleEndian(bytes, dataBytes, 4);
  for (float sample : samples) {
    // NaN is tested first because clamp would let it through to lround, which has no defined
    // result for it.
    const float clipped = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
    // Scaling by 32767 keeps +1 within 16 bits; -1 becomes -32767.
    const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0f));
    PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
  }

  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so the check below catches a failed open, write or flush.
  out.close();
  if (!out) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace dribo::synth
