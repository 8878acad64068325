// Clips by resource path: loading, what a bad path or file gives, sharing one clip per path,
// releasing the audio data and reloading it at the next play, and handles that outlive the engine.
#include <filesystem>
#include <fstream>

#include "audio_support.h"

namespace audio_test {
namespace {

using engine::LogLevel;
using AudioClipTest = AudioTest;

TEST_F(AudioClipTest, LoadsByResourcePathWithNameAndLength) {
  // The second argument counts samples: three quarters of kRate, the samples in one second, make
  // the 0.75 seconds expected below.
  WriteClip("Sounds/sTest", kRate * 3 / 4);
  // Resource paths carry no extension; the loader finds the .wav file itself.
  const engine::AudioClip clip = audio.LoadClip("Sounds/sTest");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip.Name(), "sTest");
  EXPECT_EQ(clip.Path(), "Sounds/sTest");
  EXPECT_NEAR(clip.Length(), 0.75f, 1e-6f);
  EXPECT_TRUE(clip.IsLoaded());
  EXPECT_EQ(audio.LoadClip("Sounds/sTest"), clip) << "one clip per path while it is held";
  EXPECT_TRUE(LogTexts(LogLevel::kWarning).empty());
}

TEST_F(AudioClipTest, MissingUnreadableOrOutsidePathsGiveTheEmptyClipAndAWarning) {
  std::filesystem::create_directories(root / "Sounds");
  std::ofstream(root / "Sounds/garbage.wav") << "this is not a sound";
  std::ofstream(root / "Sounds/empty.wav");
  WriteClip("outside", 100);  // exists, but only reachable by climbing out of "Sounds"

  // The first three paths are well formed but have no file, or one that cannot be decoded. The
  // others are refused for their form: empty, absolute, climbing with "..", an empty segment, a
  // backslash or a drive prefix.
  for (const char* path :
       {"Sounds/missing", "Sounds/garbage", "Sounds/empty", "", "/Sounds/x", "Sounds/../../outside",
        "../outside", "Sounds//x", "Sounds/", "Sounds\\x", "C:Sounds"}) {
    SCOPED_TRACE(path);
    // Cleared for each path, so that the count of one below covers this load alone.
    eng.GetLog().ClearEntries();
    const engine::AudioClip clip = audio.LoadClip(path);
    EXPECT_FALSE(clip);
    EXPECT_TRUE(clip.IsEmpty());
    EXPECT_EQ(clip.Name(), "");
    EXPECT_EQ(clip.Length(), 0.0f);
    EXPECT_FALSE(clip.IsLoaded());
    EXPECT_EQ(LogTexts(LogLevel::kWarning).size(), 1u);
    EXPECT_TRUE(LogTexts(LogLevel::kError).empty()) << "the caller decides what is an error";
  }
  // Releasing the empty clip is harmless.
  engine::AudioClip().UnloadAudioData();
}

TEST_F(AudioClipTest, UnloadStopsItsSoundsAndTheNextPlayReloads) {
  const engine::AudioClip clip = MakeClip("Sounds/clip", 0.5);
  engine::AudioSource* player = AddSource(clip, "player");
  // Has no clip of its own and plays only through PlayOneShot, so unloading has to find sounds by
  // the clip they play, not by the clip set on the source.
  engine::AudioSource* other = AddSource({}, "other");
  SpyBackend& spy = UseSpy();  // a new backend: the clip reloads from its file
  EXPECT_FALSE(clip.IsLoaded());

  player->Play();
  other->PlayOneShot(clip);
  // Two sounds but one load: the second play shares the data that the first one brought in.
  EXPECT_EQ(spy.loads, 1);
  EXPECT_EQ(spy.SoundingCount(), 2);

  clip.UnloadAudioData();
  EXPECT_FALSE(clip.IsLoaded());
  EXPECT_NEAR(clip.Length(), 0.5f, 1e-6f) << "the length stays known";
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FALSE(other->IsPlaying());
  clip.UnloadAudioData();  // twice is harmless

  player->Play();
  EXPECT_EQ(spy.loads, 2);
  EXPECT_TRUE(clip.IsLoaded());
  // Four frames of 0.1 s reach 0.4 s of the 0.5 s clip; the fifth reaches its end.
  Frames(4, 0.1f);
  EXPECT_TRUE(player->IsPlaying());
  Frames(1, 0.1f);
  EXPECT_FALSE(player->IsPlaying()) << "the reloaded clip plays its whole length, no longer";
}

TEST_F(AudioClipTest, AReloadWhoseFileIsGoneWarnsAndPlaysNothing) {
  const engine::AudioClip clip = MakeClip("Sounds/clip", 0.5);
  engine::AudioSource* source = AddSource(clip);
  // Without this the data would still be in memory, and Play would not need the missing file.
  clip.UnloadAudioData();
  std::filesystem::remove(FileOf("Sounds/clip"));

  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(clip.IsLoaded());
  EXPECT_TRUE(Logged(LogLevel::kWarning, "cannot load 'Sounds/clip'"));
}

TEST_F(AudioClipTest, ReleasedHandlesLetTheNextLoadReadTheFileAgain) {
  WriteClip("Sounds/clip", kRate / 10);
  // The temporary clip is the only handle and dies with this statement, so nothing keeps the
  // path's entry alive. Were it still shared, the second load would give 0.1 s again instead of
  // 0.2 s.
  const float first = audio.LoadClip("Sounds/clip").Length();  // dropped at once
  WriteClip("Sounds/clip", kRate / 5);
  EXPECT_NEAR(first, 0.1f, 1e-6f);
  EXPECT_NEAR(audio.LoadClip("Sounds/clip").Length(), 0.2f, 1e-6f);
}

TEST_F(AudioClipTest, TheAssetsRootAppliesToLaterLoads) {
  EXPECT_EQ(audio.AssetsRoot(), root.string());
  const engine::AudioClip here = MakeClip("Sounds/clip", 0.1);
  const std::filesystem::path elsewhere = root / "elsewhere";
  audio.SetAssetsRoot(elsewhere.string());
  // The clip from the old root is still held under the same resource path, but it must not answer
  // for a root that has no such file.
  EXPECT_FALSE(audio.LoadClip("Sounds/clip"));

  audio.SetAssetsRoot(root.string() + "/");  // a trailing slash is fine
  // Equality needs the handle from above to be still held; it shows that both spellings of the
  // root lead to one clip.
  EXPECT_EQ(audio.LoadClip("Sounds/clip"), here);
}

TEST(AudioClipLifetime, AHandleMayOutliveItsEngine) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                     ("dribo-audio-lifetime-" + std::to_string(::getpid()));
  WriteSilentWav(root / "Sounds/clip.wav", kRate / 10);

  // Declared outside the block so that it is still there when the engine is destroyed at the
  // closing brace.
  engine::AudioClip kept;
  {
    engine::Engine eng;
    eng.GetLog().SetEcho(false);
    auto& audio = eng.Get<engine::Audio>();
    audio.SetAssetsRoot(root.string());
    kept = audio.LoadClip("Sounds/clip");
    auto* source = eng.GetScene().CreateNode("source")->AddComponent<engine::AudioSource>();
    source->SetClip(kept);
    // The clip lasts 0.1 s, as long as one frame. Looping keeps it sounding, so the engine is torn
    // down in the middle of a sound.
    source->SetLoop(true);
    eng.Frame(0.1f);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    eng.Frame(0.1f);
  }
  // Name and path belong to what the handle keeps, while the audio data went with the engine.
  EXPECT_EQ(kept.Name(), "clip");
  EXPECT_FALSE(kept.IsLoaded());
  kept.UnloadAudioData();

  // Another engine's audio refuses the orphan instead of reading freed data.
  engine::Engine next;
  next.GetLog().SetCapture(true);
  next.GetLog().SetEcho(false);
  auto* source = next.GetScene().CreateNode("source")->AddComponent<engine::AudioSource>();
  source->SetClip(kept);
  next.Frame(0.0f);
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  // Asserted rather than expected, because back() on an empty list is undefined.
  ASSERT_FALSE(next.GetLog().Entries().empty());
  EXPECT_NE(next.GetLog().Entries().back().text.find("belongs to another engine"),
            std::string::npos);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace audio_test
