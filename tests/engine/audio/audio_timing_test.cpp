// The silent backend's timing: a sound plays for its clip's length in real frame time, whatever
// the time scale; restart, stop, looping and sounds overlapping on one source.
#include <cmath>

#include "audio_support.h"

namespace audio_test {
namespace {

using engine::LogLevel;

// Steps the engine by fixed frame lengths and checks when a source counts as playing and what
// PlaybackTime it reports. The parameterised test plays one clip per LengthCase, which must last
// exactly framesPlaying frames and end on the next. The later tests step frames the same way for
// stopping, restarting, looping and one-shots. Where the number of sounds or the volume handed
// over matters, they install SpyBackend before the first Play, because it sees only what is
// started through it.
struct LengthCase {
  const char* label;
  double clipSeconds;
  float frameSeconds;
  float timeScale;
  // With a 0.25 s clip and 0.1 s frames the sound has run 0.1 and 0.2 s after two frames and is
  // over at 0.3 s, so the value is 2. Zero means that the first frame already ends it.
  int framesPlaying;  // frames after Play at whose end the sound still plays
};

// GoogleTest finds this by argument type and prints the label instead of the struct's raw bytes.
void PrintTo(const LengthCase& c, std::ostream* out) {
  *out << c.label;
}

class AudioLength : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};
using AudioTiming = AudioTest;

TEST_P(AudioLength, PlaysForTheClipLengthInRealFrameTime) {
  const LengthCase& c = GetParam();
  eng.GetTime().SetTimeScale(c.timeScale);
  engine::AudioSource* source = AddSource(MakeClip("Sounds/clip", c.clipSeconds));
  // A full frame passes before Play, so the zero PlaybackTime below also shows that earlier time
  // is not counted.
  Frames(1, c.frameSeconds);

  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
  for (int frame = 1; frame <= c.framesPlaying; ++frame) {
    Frames(1, c.frameSeconds);
    // ASSERT rather than EXPECT, so a sound that ends early is reported once, with the frame where
    // it happened.
    ASSERT_TRUE(source->IsPlaying()) << "ended early, after frame " << frame;
  }
  if (c.framesPlaying > 0) {
    // Uses the engine's own unscaled frame time rather than frameSeconds: a 2 s frame counts as
    // only 1/3 s, and the time scale must not enter the sum.
    const double expected =
        c.framesPlaying * static_cast<double>(eng.GetTime().UnscaledDeltaTime());
    EXPECT_NEAR(source->PlaybackTime(), expected, 1e-4);
  }
  Frames(1, c.frameSeconds);
  EXPECT_FALSE(source->IsPlaying()) << "still playing after frame " << c.framesPlaying + 1;
  EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
}

// The counts follow from real time. GameOverLength needs 1.2 * 30 = 36 frames, so it still plays
// after 35. StalledFrames reaches 1/3 s, then 2/3 s, which is past 0.5 s. In GameSpedUp, scaled
// time would reach 0.36 s after two frames and end the 0.25 s clip too early.
INSTANTIATE_TEST_SUITE_P(
    Clips, AudioLength,
    ::testing::Values(
        // A clip of a whole number of frames ends at its last frame, not one later.
        LengthCase{"TwoFramesExactly", 0.1, 0.05f, 1.0f, 1},
        LengthCase{"SixFramesAt60Hz", 0.1, 1.0f / 60.0f, 1.0f, 5},
        LengthCase{"PartFrameAtTheEnd", 0.25, 0.1f, 1.0f, 2},
        // 0.06f is a hair under 0.06: two frames fall short of 0.12 s only by float rounding.
        LengthCase{"FramesJustShortByRounding", 0.12, 0.06f, 1.0f, 1},
        LengthCase{"GameOverLength", 1.2, 1.0f / 30.0f, 1.0f, 35},
        LengthCase{"ShorterThanOneFrame", 0.01, 1.0f / 60.0f, 1.0f, 0},
        // Real time: a paused or sped-up game does not change how long a sound lasts.
        LengthCase{"GamePaused", 0.25, 0.1f, 0.0f, 2},
        LengthCase{"GameSpedUp", 0.25, 0.1f, 1.8f, 2},
        // A stalled frame counts as the longest accepted frame (1/3 s).
        LengthCase{"StalledFrames", 0.5, 2.0f, 1.0f, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioTiming, StopEndsTheSoundAtOnce) {
  engine::AudioSource* source = AddSource(MakeClip("Sounds/clip", 1.0));
  source->Play();
  // Only 0.3 s of the 1 s clip has passed, so it is Stop that ends the sound.
  Frames(3, 0.1f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
  source->Stop();  // stopping a silent source is harmless
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTiming, PlayRestartsFromTheStart) {
  engine::AudioSource* source = AddSource(MakeClip("Sounds/clip", 0.5));
  SpyBackend& spy = UseSpy();
  source->Play();
  Frames(4, 0.1f);
  EXPECT_NEAR(source->PlaybackTime(), 0.4, 1e-4);

  source->Play();
  EXPECT_EQ(spy.SoundingCount(), 1) << "the first play was cut off, not left running";
  EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
  // Had the old position been kept, the sound would be at 0.8 s and long over. Counted from the
  // restart it is at 0.4 s, and the next frame brings it to the clip's 0.5 s.
  Frames(4, 0.1f);
  EXPECT_TRUE(source->IsPlaying()) << "the restart must play the whole clip again";
  Frames(1, 0.1f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTiming, LoopPlaysUntilStoppedAndItsTimeWraps) {
  engine::AudioSource* source = AddSource(MakeClip("Sounds/clip", 0.25));
  source->SetLoop(true);
  source->Play();
  // The loop flag is read when Play starts, so changing it now affects only a later play.
  source->SetLoop(false);  // the running play keeps looping
  // Without looping the sound would have ended on the third frame. Two whole rounds take 0.5 of
  // the 0.7 s, which leaves 0.2 s.
  Frames(7, 0.1f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->PlaybackTime(), 0.2, 1e-4);  // 0.7 s into a 0.25 s loop
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTiming, OneShotsOverlapOnOneSourceAndLeaveItsClipAlone) {
  const engine::AudioClip own = MakeClip("Sounds/own", 1.0);
  const engine::AudioClip shortClip = MakeClip("Sounds/short", 0.2);
  const engine::AudioClip longClip = MakeClip("Sounds/long", 0.4);
  engine::AudioSource* source = AddSource(own);
  SpyBackend& spy = UseSpy();

  source->PlayOneShot(shortClip);
  source->PlayOneShot(longClip);
  source->PlayOneShot(shortClip);
  // Unlike Play, PlayOneShot cuts off nothing, not even an earlier play of the same clip.
  EXPECT_EQ(spy.SoundingCount(), 3);
  EXPECT_EQ(source->Clip(), own);
  EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);  // the source's own clip is not playing

  // At 0.2 s both short sounds are over and the 0.4 s one is halfway. IsPlaying counts one-shots,
  // while PlaybackTime follows only the source's own clip.
  Frames(2, 0.1f);
  EXPECT_EQ(spy.SoundingCount(), 1);
  EXPECT_TRUE(source->IsPlaying()) << "the longer sound still plays";
  Frames(2, 0.1f);
  EXPECT_FALSE(source->IsPlaying());

  source->PlayOneShot(longClip);
  source->Play();
  source->Stop();
  EXPECT_EQ(spy.SoundingCount(), 0) << "Stop ends the sounds played once as well";
}

TEST_F(AudioTiming, OneShotKeepsItsClipAliveWhileItPlays) {
  WriteClip("Sounds/temporary", kRate / 2);
  // The source gets an empty clip, so the playing one-shot alone has to keep the sample data
  // alive.
  engine::AudioSource* source = AddSource({});
  source->PlayOneShot(audio.LoadClip("Sounds/temporary"));  // no other handle is kept
  Frames(3, 0.1f);
  EXPECT_TRUE(source->IsPlaying());
  Frames(2, 0.1f);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTiming, VolumesReachTheBackendClampedAndFollowLaterChanges) {
  const engine::AudioClip clip = MakeClip("Sounds/clip", 1.0);
  engine::AudioSource* source = AddSource(clip);
  SpyBackend& spy = UseSpy();

  struct VolumeCase {
    float set;
    float scale;
    float stored;
    float played;
  };
  // The set volume is clamped to 0..1 before it is stored, and its product with the scale is
  // clamped again: 0.8 * 3 = 2.4 is played at 1, while 0.8 stays stored.
  for (const VolumeCase& c :
       {VolumeCase{0.5f, 1.0f, 0.5f, 0.5f}, VolumeCase{1.7f, 1.0f, 1.0f, 1.0f},
        VolumeCase{-1.0f, 1.0f, 0.0f, 0.0f}, VolumeCase{0.8f, 0.5f, 0.8f, 0.4f},
        VolumeCase{0.8f, 3.0f, 0.8f, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.set << " scale " << c.scale);
    source->SetVolume(c.set);
    EXPECT_FLOAT_EQ(source->Volume(), c.stored);
    source->PlayOneShot(clip, c.scale);
    EXPECT_FLOAT_EQ(spy.LastVolume(), c.played);
  }

  // Ends the five one-shots from the loop, so the volume changes below reach only the two new
  // sounds.
  source->Stop();
  source->SetVolume(1.0f);
  source->Play();
  source->PlayOneShot(clip, 0.5f);
  source->SetVolume(0.6f);
  // Five plays from the loop and two from here make seven. The check also guards the indexing
  // below.
  ASSERT_EQ(spy.started.size(), 7u);
  EXPECT_FLOAT_EQ(spy.started[5].volume, 0.6f) << "the clip's own play";
  // A one-shot keeps its scale, so the new volume gives 0.6 * 0.5 = 0.3.
  EXPECT_FLOAT_EQ(spy.started[6].volume, 0.3f) << "the sound played once keeps its scale";

  // NaN compares false with both limits, so clamping would not catch it; it is refused and the old
  // volume stays.
  source->SetVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(source->Volume(), 0.6f);
  EXPECT_TRUE(Logged(LogLevel::kWarning, "volume NaN refused"));
}

TEST_F(AudioTiming, PitchIsKeptButDoesNotChangeTheLength) {
  engine::AudioSource* source = AddSource(MakeClip("Sounds/clip", 0.2));
  source->SetPitch(2.0f);
  source->Play();
  EXPECT_FLOAT_EQ(source->Pitch(), 2.0f);
  // At double speed the 0.2 s clip would be over after this 0.1 s frame.
  Frames(1, 0.1f);
  EXPECT_TRUE(source->IsPlaying());
  source->SetPitch(INFINITY);
  EXPECT_FLOAT_EQ(source->Pitch(), 2.0f);
}

TEST_F(AudioTiming, PlaysWithoutAClipOrOnAnInactiveSourceAreRefusedWithAWarning) {
  const engine::AudioClip clip = MakeClip("Sounds/clip", 1.0);
  SpyBackend& spy = UseSpy();

  engine::AudioSource* empty = AddSource({}, "empty");
  empty->Play();
  empty->PlayOneShot({});
  EXPECT_TRUE(Logged(LogLevel::kWarning, "AudioSource 'empty': play with no clip"));
  EXPECT_TRUE(Logged(LogLevel::kWarning, "AudioSource 'empty': play once with no clip"));

  engine::AudioSource* hidden = AddSource(clip, "hidden");
  hidden->GetNode().SetActive(false);
  hidden->Play();
  hidden->PlayOneShot(clip);
  engine::AudioSource* disabled = AddSource(clip, "disabled");
  disabled->SetEnabled(false);
  disabled->Play();
  EXPECT_TRUE(Logged(LogLevel::kWarning, "AudioSource 'hidden': play refused"));
  EXPECT_TRUE(Logged(LogLevel::kWarning, "AudioSource 'disabled': play refused"));

  // Refused plays are stopped before the backend, so the spy has recorded nothing.
  EXPECT_TRUE(spy.started.empty());
  EXPECT_FALSE(empty->IsPlaying() || hidden->IsPlaying() || disabled->IsPlaying());
}

TEST_F(AudioTiming, ChangingTheClipStopsItsPlayButNotTheOneShots) {
  const engine::AudioClip first = MakeClip("Sounds/first", 1.0);
  const engine::AudioClip second = MakeClip("Sounds/second", 1.0);
  engine::AudioSource* source = AddSource(first);
  SpyBackend& spy = UseSpy();
  source->Play();
  source->PlayOneShot(second);

  source->SetClip(first);  // the same clip: nothing changes
  EXPECT_EQ(spy.SoundingCount(), 2);
  // The play of the first clip ends, but the one-shot goes on although it uses the clip just set.
  // The new clip does not start by itself, hence the zero PlaybackTime.
  source->SetClip(second);
  EXPECT_EQ(spy.SoundingCount(), 1);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(source->PlaybackTime(), 0.0f);
}

}  // namespace
}  // namespace audio_test
