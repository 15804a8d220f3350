// The sound effects the stage bosses share.
#include "bosses/boss_sounds.h"

#include "shell/assets.h"

namespace {
void PlayOnce(const SoundHandle& sound) { PlaySound(sound, 1, 1); }
}  // namespace

void PlayAppearSound() {
  // The function-local static reference is bound on the first call only, so each sound's asset
  // lookup runs once; every player below repeats this pattern.
  static const SoundHandle& h = AssetSound("media\\Vodezozurir２登場！.wav");
  PlayOnce(h);
}
void PlayHomingSound() {
  static const SoundHandle& h = AssetSound("media\\追尾弾.wav");
  PlayOnce(h);
}
void PlayShootSound() {
  static const SoundHandle& h = AssetSound("media\\shoot003.wav");
  PlayOnce(h);
}
void PlayBarrageSound() {
  static const SoundHandle& h = AssetSound("media\\バレッジコア登場！！！.wav");
  PlayOnce(h);
}
void PlayMiniBomb() {
  static const SoundHandle& h = AssetSound("media\\minibomb.wav");
  PlayOnce(h);
}
void PlayBigBang() {
  static const SoundHandle& h = AssetSound("media\\bigbang.mp3");
  PlayOnce(h);
}
void PlayBossBang() {
  static const SoundHandle& h = AssetSound("media\\BOSSbang.wav");
  PlayOnce(h);
}
void PlayFallenSound() {
  static const SoundHandle& h = AssetSound("media\\文房具兵器陥落！.wav");
  PlayOnce(h);
}
void PlayFallenSoundBlanked() {
  // The trailing blanks make this a different lookup string from the plain name above, so it binds
  // its own asset entry.
  static const SoundHandle& h = AssetSound("media\\文房具兵器陥落！.wav   ");
  PlayOnce(h);
}
