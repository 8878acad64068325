/*
 * Renders a list of tones into one buffer of samples. Render has AddTone add each tone, shaped by
 * Envelope::At, into a shared mix of doubles, then scales the whole mix by its loudest value.
 * Since scaling comes last, tone gains only set the balance between tones.
 */
#include "synth/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dribo::synth {

namespace {

// 0 at x = 0 rising to 1 at x = 1 along half a cosine.
double RaisedCosine(double x) {
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

void AddTone(const Tone& tone, std::vector<double>& mix) {
  const double rate = kSampleRate;
  const auto first = static_cast<size_t>(std::lround(tone.start * rate));
  const auto count = static_cast<size_t>(std::lround(tone.envelope.length * rate));
  // The glide is even in pitch, so both frequencies must be above 0: from 440 to 880 Hz, the
  // halfway point is about 622 Hz.
  const double glide = std::log(tone.endHz / tone.startHz);
  double carrierPhase = 0.0;
  double modulatorPhase = 0.0;
  // Samples past the end of the mix are dropped, fade included.
  for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = tone.startHz * std::exp(glide * t / tone.envelope.length);
    const double index = tone.modRatio > 0.0 ? tone.modIndex * std::exp(-t / tone.modDecay) : 0.0;
    const double value = std::sin(carrierPhase + index * std::sin(modulatorPhase));
    mix[first + i] += tone.gain * tone.envelope.At(t) * value;
    // Phase is summed step by step because the frequency changes; this keeps the wave continuous
    // through a glide.
    carrierPhase += 2.0 * std::numbers::pi * hz / rate;
    modulatorPhase += 2.0 * std::numbers::pi * hz * tone.modRatio / rate;
  }
}

}  // namespace

double Envelope::At(double t) const {
  if (t < 0.0 || t >= length) return 0.0;
  const double rise = t < attack ? RaisedCosine(t / attack) : 1.0;
  const double left = length - t;
  const double fade = left < release ? RaisedCosine(left / release) : 1.0;
  return rise * std::exp(-t / decay) * fade;
}

std::vector<float> Render(double lengthSeconds, std::span<const Tone> tones, double peakDbfs) {
  std::vector<double> mix(static_cast<size_t>(std::lround(lengthSeconds * kSampleRate)), 0.0);
  for (const Tone& tone : tones) AddTone(tone, mix);

  double peak = 0.0;
  for (double v : mix) peak = std::max(peak, std::abs(v));
  // A peak of 2.0 at -6 dBFS gives about 0.25; a silent mix gets 0 to avoid dividing by zero.
  const double scale = peak > 0.0 ? std::pow(10.0, peakDbfs / 20.0) / peak : 0.0;
  std::vector<float> samples(mix.size());
  std::transform(mix.begin(), mix.end(), samples.begin(),
                 [scale](double v) { return static_cast<float>(v * scale); });
  return samples;
}

}  // namespace dribo::synth
