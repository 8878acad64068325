#include "scene/screens.h"

#include <string>

#include "engine/core/node.h"
#include "engine/render/sprite_names.h"
#include "engine/ui/graphic.h"
#include "game/balls/dribo_drag.h"
#include "game/balls/tip_arrow.h"
#include "game/flow/dribo_home.h"
#include "game/flow/dribo_table.h"
#include "scene/layout.h"
#include "scene/scene_names.h"
#include "scene/scene_texts.h"
#include "scene/shell_scene.h"
#include "scene/ui_parts.h"
#include "ui/awake_transparent.h"
#include "ui/ui_button.h"

namespace dribo::scene {

namespace {

using engine::Vec2;
namespace L = layout;

ButtonSpec IconButton(const char* name, Vec2 position, float size, float iconSize,
                      engine::Color color, const char* icon, engine::Component& target,
                      const char* method) {
  ButtonSpec spec;
  spec.name = name;
  spec.rect = Centred(position, {size, size});
  spec.color = color;
  spec.icon = icon;
  spec.iconSize = iconSize;
  spec.target = &target;
  spec.method = method;
  return spec;
}

/// The full width from the canvas's bottom edge up to the game-over line: drags anywhere below the
/// line aim. The image is a touch target made invisible when the game starts.
engine::Node* BuildDrag(engine::Node& activity) {
  engine::Node* drag =
      MakeRect(activity, kDragNode,
               Anchored({0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.0f}, {0.0f, L::kDragTopAboveCentre}));
  drag->AddComponent<engine::Image>();  // raycast target: the field takes the player's drags
  drag->AddComponent<AwakeTransparent>();
  drag->AddComponent<DriboDrag>();
  return drag;
}

/// The block area: centred on the world origin, which sits kCameraY below the canvas centre.
engine::Node* BuildBlockRect(engine::Node& activity) {
  return MakeRect(activity, kBlockRectNode,
                  Centred({0.0f, -L::kCameraY * L::kCanvasPerWorld}, L::kFieldPixels));
}

/// The score bar: as wide as the field and on top of the play column, laid out from the canvas
/// centre as the field is, so that tall screens do not part it from the field and wide ones do not
/// stretch it.
engine::Node* BuildTable(engine::Node& activity) {
  engine::Node* bar =
      MakeRect(activity, kTableNode,
               Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1.0f},
                        {L::kReferenceResolution.x, L::kBarHeight}, {0.0f, L::kColumnTop}));
  auto* background = bar->AddComponent<engine::Image>();
  background->SetColor(L::kBarColor);
  background->raycastTarget = false;
  auto* table = bar->AddComponent<DriboTable>();

  table->lblScore = MakeText(*bar, "lblScore", Centred({}, L::kScoreSize), "0", L::kScoreFontSize,
                             L::kTextColor, true);
  table->lblTimer = MakeText(*bar, "lblTimer", Centred(L::kTimerPosition, L::kTimerSize), "00:00",
                             L::kTimerFontSize, L::kDimTextColor, true);

  // The speed-up indicator: a fast-forward mark beside the timer, shown while play runs faster.
  engine::Node* flash = MakeRect(*bar, kFlashNode, Centred(L::kFlashPosition, L::kFlashSize));
  for (float x : {-L::kFlashArrowOffset, L::kFlashArrowOffset}) {
    MakeImage(*flash, "Arrow",
              Centred({x * L::kFlashIconSize, 0.0f}, {L::kFlashIconSize, L::kFlashIconSize}),
              engine::sprites::kIconPlay, L::kFlashColor);
  }
  flash->SetActive(false);

  MakeButton(*bar,
             IconButton(kPauseButton, L::kPausePosition, L::kBarButtonSize, L::kBarIconSize,
                        L::kNeutralButton, engine::sprites::kIconPause, *table, "OnBtnPause"));
  MakeButton(*bar, IconButton(kExitButton, L::kExitPosition, L::kBarButtonSize, L::kBarIconSize,
                              L::kNeutralButton, engine::sprites::kIconHome, *table, "OnBtnExit"));
  bar->SetActive(false);  // the home screen is up first
  return bar;
}

/// The aiming hint: a row of arrows; TipArrow turns every third one into a soft light that runs
/// along the row on real time, so it moves while the clock stands still behind the home screen.
void BuildArrows(engine::Node& home) {
  const Vec2 rowSize{L::kHomeArrowSpacing * static_cast<float>(L::kHomeArrows), L::kHomeArrowSize};
  engine::Node* row = MakeRect(home, kHomeArrowsNode, Centred({0.0f, L::kHomeArrowsY}, rowSize));
  auto* hint = row->AddComponent<TipArrow>();
  hint->ico = {engine::sprites::kIconPlay, engine::sprites::kIconPlay, engine::sprites::kDot};
  for (int i = 0; i < L::kHomeArrows; ++i) {
    const float x = (static_cast<float>(i) - static_cast<float>(L::kHomeArrows - 1) * 0.5f) *
                    L::kHomeArrowSpacing;
    hint->img.emplace_back(MakeImage(*row, "Arrow" + std::to_string(i),
                                     Centred({x, 0.0f}, {L::kHomeArrowSize, L::kHomeArrowSize}),
                                     hint->ico[static_cast<size_t>(i % 3)], L::kDimTextColor));
  }
}

engine::Node* BuildHome(engine::Node& activity) {
  engine::Node* home = activity.CreateChild(kHomeNode);
  Stretch(*home);
  auto* screen = home->AddComponent<DriboHome>();

  MakeText(*home, "Title",
           Centred({0.0f, L::kHomeTitleY}, {L::kHomeTextWidth, L::kHomeTitleHeight}), texts::kTitle,
           L::kHomeTitleFontSize, L::kAccentColor, true);
  MakeText(*home, "Tagline",
           Centred({0.0f, L::kHomeTaglineY}, {L::kHomeTextWidth, L::kHomeLineHeight}),
           texts::kTagline, L::kHomeTaglineFontSize, L::kDimTextColor);
  MakeImage(*home, "Hand", Centred({0.0f, L::kHomeHandY}, {L::kHomeHandSize, L::kHomeHandSize}),
            engine::sprites::kIconHand, L::kTextColor);
  MakeText(*home, "Hint", Centred({0.0f, L::kHomeHintY}, {L::kHomeTextWidth, L::kHomeLineHeight}),
           texts::kHint, L::kHomeHintFontSize, L::kTextColor);
  BuildArrows(*home);

  // The buttons sit in a row below the field, at the foot of the play column: on a tall screen
  // they stay with the field instead of going down to the screen's edge.
  auto bottom = [](Vec2 position, Vec2 size) {
    return Anchored({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size,
                    {position.x, L::kColumnFoot + position.y});
  };
  ButtonSpec rank;
  rank.name = kRankButton;
  rank.rect = bottom({0.0f, L::kHomeButtonsY}, L::kRankButtonSize);
  rank.color = L::kSecondaryButton;
  rank.icon = engine::sprites::kIconLeaderboard;
  rank.caption = "0";
  rank.iconSize = L::kIconSize;
  rank.fontSize = L::kRankFontSize;
  rank.target = screen;
  rank.method = "OnBtnRank";
  screen->btnRank = MakeButton(*home, rank);
  ButtonSpec watch =
      IconButton(kWatchButton, {}, L::kWatchButtonSize, L::kWatchIconSize, L::kPrimaryButton,
                 engine::sprites::kIconPlay, *screen, "OnBtnWatch");
  watch.rect = bottom(L::kWatchButtonPosition, watch.rect.size);
  screen->btnWatch = MakeButton(*home, watch);

  ButtonSpec settings =
      IconButton(kSettingsButton, {}, L::kRoundButtonSize, L::kIconSize, L::kNeutralButton,
                 engine::sprites::kIconSettings, *screen, "OnBtnSet");
  settings.rect = bottom({-L::kHomeSideButtonX, L::kHomeButtonsY}, settings.rect.size);
  MakeButton(*home, settings);
  ButtonSpec help = IconButton(kHelpButton, {}, L::kRoundButtonSize, L::kIconSize,
                               L::kNeutralButton, engine::sprites::kIconHelp, *screen, "OnBtnFaq");
  help.rect = bottom({L::kHomeSideButtonX, L::kHomeButtonsY}, help.rect.size);
  MakeButton(*home, help);
  return home;
}

}  // namespace

Screens BuildScreens(engine::Node& activity) {
  Screens screens;
  screens.drag = BuildDrag(activity);
  screens.blockRect = BuildBlockRect(activity);
  screens.table = BuildTable(activity);
  screens.home = BuildHome(activity);
  screens.dialogs = activity.CreateChild(kDialogHostNode);
  Stretch(*screens.dialogs);
  return screens;
}

}  // namespace dribo::scene
