// Start-up loading of every picture, sound effect and music track into the
// asset catalogue, shown as the "Now Loading" countdown.
#pragma once

// The music tracks, by the paths every user looks them up with.
inline constexpr const char* kTitleTrack = "media\\QuillvaneOrijinalSoundTrack\\事始め-Title&Menu-.mp3";
inline constexpr const char* kStage1Track = "media\\QuillvaneOrijinalSoundTrack\\先鋒来襲-Stage1-.mp3";
inline constexpr const char* kBossBattleTrack = "media\\QuillvaneOrijinalSoundTrack\\熱戦展開-BossBattle-.mp3";
inline constexpr const char* kStage2Track = "media\\QuillvaneOrijinalSoundTrack\\飛行部隊.mp3";
inline constexpr const char* kStage3Track = "media\\QuillvaneOrijinalSoundTrack\\地底防衛ライン.mp3";
inline constexpr const char* kStage4Track = "media\\QuillvaneOrijinalSoundTrack\\快進撃-Stage4-.mp3";
inline constexpr const char* kStage5Track = "media\\QuillvaneOrijinalSoundTrack\\大決戦-Stage5-.mp3";
inline constexpr const char* kHeavyBossTrack = "media\\QuillvaneOrijinalSoundTrack\\航空母艦-HeavyBoss-.mp3";
inline constexpr const char* kLastBossTrack = "media\\QuillvaneOrijinalSoundTrack\\殺戮殲滅鏖殺虐殺 -LastBoss-.mp3";
inline constexpr const char* kEndingTrack = "media\\QuillvaneOrijinalSoundTrack\\戦火の終わり-Ending-.mp3";
inline constexpr const char* kGameOverTrack = "media\\QuillvaneOrijinalSoundTrack\\墜落-GameOver-.mp3";
inline constexpr const char* kResultTrack = "media\\QuillvaneOrijinalSoundTrack\\戦果 -Result&NameEntry-.mp3";

// The whole load sequence with its eleven countdown screens. Called once.
// A close of the window while loading ends it early with ProgramEnd set to
// PROGRAM_WINDOW_CLOSED.
void LoadAllAssets();

// The picture groups of the enemies, the player and the bullets, and each
// boss's group (its row's pictures in the boss table).
void LoadEnemyImages();
void LoadPlayerImages();
void LoadBulletImages();
void LoadTankBossImages();
void LoadCarrierImages();
void LoadHoverBossImages();
void LoadJetPencilImages();
void LoadLastBossImages();
