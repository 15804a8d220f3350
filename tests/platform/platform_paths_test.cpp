// The game writes paths the Windows way ("media\\フローリング.png", some
// sound names with trailing blanks); they resolve against the media root or
// the executable's folder, never the working directory.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "support/headless_fixture.h"
#include "play/test_media.h"

namespace {

// Each test starts the headless platform itself, with the media root it names; `media_` gives a
// temporary folder to write files into before that start.
class PathTest : public HeadlessTest {
 protected:
  // Starts a headless run whose only changed setting is the media root; an empty root makes paths
  // resolve from the executable's folder.
  void UseMediaRoot(const std::string& root) {
    headless::Config config;
    config.mediaRoot = root;
    StartHeadless(config);
  }
  TempMediaFolder media_;
};

TEST_F(PathTest, GamePathsMapOntoFilesUnderTheMediaRoot) {
  UseMediaRoot("/data/game");
  struct Case {
    const char* game;
    const char* file;
  };
  // Backslashes become slashes and blanks at the end of a name are dropped, while blanks inside it
  // stay; an absolute path is kept as it is.
  const Case cases[] = {
      {"media\\a.png", "/data/game/media/a.png"},
      {"media\\sub\\b.bmp", "/data/game/media/sub/b.bmp"},
      {"media\\se\\shot.wav   ", "/data/game/media/se/shot.wav"},         // trailing blanks go
      {"media\\ost\\Track One  .mp3", "/data/game/media/ost/Track One  .mp3"},  // inner ones stay
      {"media/自ケシ\\0.png", "/data/game/media/自ケシ/0.png"},
      {"/abs/file.png", "/abs/file.png"},
  };
  // Streaming the game path names the failing case in the message.
  for (const Case& c : cases) EXPECT_EQ(headless::MediaPath(c.game), c.file) << c.game;
}

TEST_F(PathTest, WithoutAMediaRootPathsStartAtTheExecutablesFolder) {
  UseMediaRoot("");
  char* base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr);
  std::string folder = base;
  SDL_free(base);
  // Appends a slash when SDL's base path lacks one, so the expected path joins folder and name
  // with one separator.
  if (folder.back() != '/') folder += '/';
  EXPECT_EQ(headless::MediaPath("media\\x.png"), folder + "media/x.png");
  EXPECT_NE(folder, std::filesystem::current_path().string() + "/media/x.png");
}

TEST_F(PathTest, JapaneseNamesInSubFoldersLoadWithBackslashesAndTrailingBlanks) {
  // A 3 by 5 picture of 15 white pixels: reading back those sizes shows the very file was loaded.
  ASSERT_TRUE(media_.WriteBmp("media/ビットケシゴム/１透過.bmp", 3, 5, std::vector<uint32_t>(15, 0xFFFFFFFFu)));
  ASSERT_TRUE(media_.WriteWav("media/効果音/ショット.wav", 50));
  UseMediaRoot(media_.Root());
  // Backslashes and two trailing blanks must still find the file written above with slashes.
  const ImageHandle h = LoadImage("media\\ビットケシゴム\\１透過.bmp  ");
  ASSERT_GE(h, 0);
  int w = 0, ht = 0;
  GetImageSize(h, &w, &ht);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(ht, 5);
  EXPECT_GE(LoadSound("media\\効果音\\ショット.wav   ", 3, -1), 0);
  // Names are exact: another digit form or case is another file.
  EXPECT_EQ(LoadImage("media\\ビットケシゴム\\1透過.bmp"), -1);
  EXPECT_EQ(LoadImage("MEDIA\\ビットケシゴム\\１透過.bmp"), -1);
}

TEST_F(PathTest, MissingOrBrokenFilesGiveMinusOneAndMinusOneDoesNothing) {
  // Each file's content belongs to the other extension, so a loader that trusts the name alone
  // would fail here.
  ASSERT_TRUE(media_.WriteWav("broken.png", 10));  // a sound, not a picture
  ASSERT_TRUE(media_.WritePng("broken.wav", 2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu)));
  UseMediaRoot(media_.Root());
  EXPECT_EQ(LoadImage("missing.png"), -1);
  EXPECT_EQ(LoadImage("broken.png"), -1);
  EXPECT_EQ(LoadImage(""), -1);
  EXPECT_EQ(LoadSound("missing.wav"), -1);
  EXPECT_EQ(LoadSound("broken.wav"), -1);
  // Starting at 7 shows that an invalid handle sets both sizes to 0 rather than leaving them.
  int w = 7, h = 7;
  GetImageSize(-1, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // None of the draw or sound calls below has a valid handle, so the back buffer must come out
  // unchanged.
  const std::vector<uint32_t> before = headless::ReadBackBuffer();
  DrawImage(0, 0, -1, 1);
  DrawImageRotated(10, 10, 1, 0, -1, 1, 1);
  DrawImage(0, 0, 12345, 1);
  PlaySound(-1, 1);
  PlaySound(999, 3);
  StopSound(-1);
  SetSoundVolume(100, -1);
  SetSoundVolumeFine(100, -1);
  EXPECT_EQ(headless::ReadBackBuffer(), before);
}

}  // namespace
