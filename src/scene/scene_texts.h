// The captions the scene shows on its screens and dialogs. The texts the game's code writes itself
// ("Sound On", the score, the timer) live with that code.
#pragma once

namespace dribo::scene::texts {

// The literals last for the whole program, so these pointers may be kept without copying the text.
inline constexpr const char* kTitle = "DRIBO";
inline constexpr const char* kTagline = "Break the blocks before they reach the line";
inline constexpr const char* kHint = "Drag on the field to aim, release to fire";

inline constexpr const char* kGameOver = "GAME OVER";
inline constexpr const char* kScore = "SCORE";
inline constexpr const char* kBest = "BEST";
inline constexpr const char* kNewBest = "NEW BEST!";
inline constexpr const char* kRevive = "Revive";
inline constexpr const char* kNoThanks = "No, thanks";
inline constexpr const char* kPlayAgain = "Play again";

inline constexpr const char* kSettings = "SETTINGS";
inline constexpr const char* kSoundOn = "Sound On";
inline constexpr const char* kRate = "Rate us";

inline constexpr const char* kHelp = "HOW TO PLAY";
// Adjacent literals join into one string, and each "\n\n" leaves a blank line between paragraphs.
// The last sentence spans two literals, so the space that ends the first must stay or "that" and
// "flies" run together.
inline constexpr const char* kHelpBody =
    "Drag on the field to aim and release to fire all your balls.\n\n"
    "Each hit takes one point off a block; large balls take two. A block at zero bursts.\n\n"
    "After every volley the blocks climb one row. Do not let them cross the red line!\n\n"
    "Fly through +1 to gain a ball, and through x2 to make a ball large; a large ball that "
    "flies through x2 turns back to normal and brings one more ball.";
inline constexpr const char* kOk = "OK";

inline constexpr const char* kPaused = "PAUSED";
inline constexpr const char* kContinue = "Continue";
inline constexpr const char* kRetry = "Retry";
inline constexpr const char* kLeaderboard = "Leaderboard";

inline constexpr const char* kRankTitle = "LEADERBOARD";
// Headings run left to right by index. A fourth needs the size raised, and a size larger than the
// list would leave null pointers at the end.
inline constexpr const char* kRankColumns[3] = {"#", "SCORE", "DATE"};

// The help text spells out both marks itself, so a change to either one here must be repeated in
// kHelpBody.
inline constexpr const char* kPlusOne = "+1";
inline constexpr const char* kLargeMark = "x2";

}  // namespace dribo::scene::texts
