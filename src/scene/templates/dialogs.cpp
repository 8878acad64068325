// The game's dialog templates: a rounded panel with a title, the dialog's component on the panel's
// node, and its buttons wired to the dialog's handlers by method name.
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_names.h"
#include "engine/ui/graphic.h"
#include "game/dialogs/game_over_dlg.h"
#include "game/dialogs/menu_dialogs.h"
#include "game/dialogs/rank_dlg.h"
#include "scene/layout.h"
#include "scene/offer_time_bar.h"
#include "scene/scene_names.h"
#include "scene/scene_texts.h"
#include "scene/templates/templates.h"
#include "scene/ui_parts.h"
#include "ui/ui_button.h"
#include "ui/widgets.h"

namespace dribo::scene::templates {

namespace {

using engine::Vec2;

/// The panel: the template's root, `size` canvas units, with its title near the top.
engine::Node* MakePanel(engine::Scene& scene, const char* name, Vec2 size, const char* title) {
  engine::Node* panel = scene.CreateTemplate(name);
  // An empty position centres the panel on its parent, so all child positions below are offsets
  // from the panel's middle, with y growing upwards.
  PlaceRect(*panel, Centred({}, size));
  auto* background = panel->AddComponent<engine::Image>();
  background->SetSprite(engine::sprites::kRoundedRect);
  background->sliced = true;
  background->sliceBorder = layout::kPanelSlice;
  background->SetColor(layout::kPanelColor);
  // Counted down from the top edge, which is half the height above the middle: a panel 900 high
  // with an inset of 70 has its title at 450 - 70 = 380.
  const float titleY = size.y * 0.5f - layout::kDialogTitleInset;
  MakeText(*panel, "Title",
           Centred({0.0f, titleY},
                   {size.x - 2.0f * layout::kDialogTitleMargin, layout::kDialogTitleHeight}),
           title, layout::kTitleFontSize, layout::kAccentColor, true);
  return panel;
}

// Describes a captioned button on the panel's vertical centre line. The spec keeps a pointer to
// `target`, so the component has to exist before its buttons are made. `method` is a plain string
// that the compiler can't check: renaming a handler means changing it here too.
ButtonSpec Wide(const char* name, float y, engine::Color color, const char* icon,
                const char* caption, engine::Component& target, const char* method,
                Vec2 size = layout::kWideButtonSize) {
  ButtonSpec spec;
  spec.name = name;
  spec.rect = Centred({0.0f, y}, size);
  spec.color = color;
  // Buttons without an icon, such as the OK buttons, pass null; the spec gets an empty name
  // instead of a null pointer.
  spec.icon = icon != nullptr ? icon : "";
  spec.caption = caption;
  spec.iconSize = layout::kIconSize;
  spec.fontSize = layout::kButtonFontSize;
  spec.target = &target;
  spec.method = method;
  return spec;
}

// Describes a square-sided button with an icon and no caption. The icon is a fixed share of
// `size`, so it scales with the button.
ButtonSpec Round(const char* name, Vec2 position, engine::Color color, const char* icon, float size,
                 engine::Component& target, const char* method) {
  ButtonSpec spec;
  spec.name = name;
  spec.rect = Centred(position, {size, size});
  spec.color = color;
  spec.icon = icon;
  spec.iconSize = size * layout::kRoundIconShare;
  spec.target = &target;
  spec.method = method;
  return spec;
}

/// The close control in the panel's top-right corner.
UIButton* MakeClose(engine::Node& panel, Vec2 panelSize, engine::Component& target,
                    const char* method) {
  // The inset is measured to the button's edge, so half the button comes off as well. On an 800 x
  // 1000 panel, an 80 unit button with an inset of 20 is centred at (400 - 20 - 40, 500 - 20 - 40)
  // = (340, 440).
  const float half = layout::kCloseButtonSize * 0.5f;
  const Vec2 at{panelSize.x * 0.5f - layout::kCloseButtonInset - half,
                panelSize.y * 0.5f - layout::kCloseButtonInset - half};
  return MakeButton(panel,
                    Round(kCloseButton, at, layout::kNeutralButton, engine::sprites::kIconClose,
                          layout::kCloseButtonSize, target, method));
}

}  // namespace

// Puts the controls of both outcomes, revive offer and replay, into one template. Those the dialog
// has to reach later are stored in its fields; the round buttons and the close control are tied to
// it by handler name only. The component is added before any button because each button takes it
// as target.
engine::Node* MakeGameOverDialog(engine::Scene& scene) {
  const Vec2 size = layout::kGameOverSize;
  engine::Node* panel = MakePanel(scene, "layGameOver", size, texts::kGameOver);
  auto* dlg = panel->AddComponent<GameOverDlg>();

  MakeText(*panel, "ScoreCaption",
           Centred({0.0f, layout::kGameOverScoreCaptionY}, layout::kGameOverCaptionSize),
           texts::kScore, layout::kGameOverCaptionFontSize, layout::kDimTextColor, true);
  dlg->lblScore = MakeText(*panel, "lblScore",
                           Centred({0.0f, layout::kGameOverScoreY}, layout::kGameOverScoreSize),
                           "0", layout::kGameOverScoreFontSize, layout::kTextColor, true);
  // "BEST" and the best score meet, with a gap, at the panel's middle.
  const Vec2 caption = layout::kGameOverBestCaptionSize;
  const Vec2 value = layout::kGameOverBestValueSize;
  // Half the gap, as it is applied once on each side of the middle. With a constant of 20 and a
  // caption 200 wide, the caption's centre is at -10 - 100 = -110 and its right edge at -10, while
  // the value's left edge is at +10.
  const float gap = layout::kGameOverBestGap * 0.5f;
  // Right-aligned here and left-aligned for the value, so both texts hug the gap however many
  // digits the score has.
  MakeText(*panel, "BestCaption",
           Centred({-gap - caption.x * 0.5f, layout::kGameOverBestY}, caption), texts::kBest,
           layout::kButtonFontSize, layout::kDimTextColor, true, engine::TextAnchor::kMiddleRight);
  dlg->lblMax = MakeText(
      *panel, "lblMax", Centred({gap + value.x * 0.5f, layout::kGameOverBestY}, value), "0",
      layout::kGameOverBestFontSize, layout::kAccentColor, true, engine::TextAnchor::kMiddleLeft);

  dlg->btnRevive =
      MakeButton(*panel, Wide("btnRevive", layout::kGameOverMainButtonY, layout::kPrimaryButton,
                              engine::sprites::kIconVideo, texts::kRevive, *dlg, "OnBtnRevive"));
  // The offer's time runs out along the revive button's bottom edge.
  const float barWidth = layout::kWideButtonSize.x - 2.0f * layout::kOfferBarInset;
  // A child of the revive button, so it disappears whenever that button's node is inactive. The
  // three zero points tie it to the button's lower-left corner, so a change of width moves its
  // right end only. The inset is taken off both sides: a button 500 wide with an inset of 20 gives
  // a bar of 460.
  engine::Image* bar = MakeImage(
      dlg->btnRevive->GetNode(), "OfferTime",
      Anchored({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {barWidth, layout::kOfferBarHeight},
               {layout::kOfferBarInset, layout::kOfferBarInset * 0.5f}),
      "", layout::kOfferBarColor);
  // The bar lies over the button, and must not catch the taps meant for it.
  bar->raycastTarget = false;
  auto* timer = bar->GetNode().AddComponent<OfferTimeBar>();
  timer->dialog = dlg;
  // The same value the bar was built with; if the two differ, the timer's idea of a full bar no
  // longer matches the drawn one.
  timer->fullWidth = barWidth;

  dlg->btnReplay =
      MakeButton(*panel, Wide("btnReplay", layout::kGameOverReplayY, layout::kPrimaryButton,
                              engine::sprites::kIconReplay, texts::kPlayAgain, *dlg, "OnBtnReplay",
                              layout::kGameOverReplaySize));
  dlg->lblNewBest =
      MakeText(*panel, "lblNewBest",
               Centred({0.0f, layout::kGameOverNewBestY}, layout::kGameOverNewBestSize),
               texts::kNewBest, layout::kGameOverNewBestFontSize, layout::kAccentColor, true);
  // Hidden in the template, so a copy shows no record until the label's node is switched on
  // through `lblNewBest`.
  dlg->lblNewBest->GetNode().SetActive(false);
  // Goes to OnBtnSkip, whereas the corner control goes to OnBtnClose: declining and closing are
  // separate handlers, so a change to one doesn't reach the other.
  dlg->btnCancel = MakeButton(
      *panel, Wide("btnCancel", layout::kGameOverCancelY, layout::kNeutralButton, nullptr,
                   texts::kNoThanks, *dlg, "OnBtnSkip", layout::kSlimButtonSize));

  // Three buttons spread evenly about the middle: a spacing of 150 puts them at x = -150, 0 and
  // 150.
  const float row = layout::kGameOverRowY;
  const float step = layout::kGameOverRowSpacing;
  MakeButton(*panel,
             Round(kShareButton, {-step, row}, layout::kSecondaryButton,
                   engine::sprites::kIconShare, layout::kRoundButtonSize, *dlg, "OnBtnShare"));
  MakeButton(*panel,
             Round(kStarButton, {0.0f, row}, layout::kSecondaryButton, engine::sprites::kIconStar,
                   layout::kRoundButtonSize, *dlg, "OnBtnStar"));
  MakeButton(*panel,
             Round(kRankButton, {step, row}, layout::kSecondaryButton,
                   engine::sprites::kIconLeaderboard, layout::kRoundButtonSize, *dlg, "OnBtnRank"));
  MakeClose(*panel, size, *dlg, "OnBtnClose");
  return panel;
}

engine::Node* MakeSettingDialog(engine::Scene& scene) {
  const Vec2 size = layout::kSettingSize;
  engine::Node* panel = MakePanel(scene, "laySetting", size, texts::kSettings);
  auto* dlg = panel->AddComponent<SettingDlg>();

  UIButton* sound =
      MakeButton(*panel, Wide("btnSound", layout::kSettingSoundY, layout::kSecondaryButton,
                              engine::sprites::kIconSoundOn, texts::kSoundOn, *dlg, "OnBtnSound"));
  // The toggle sits on the button's own node but works on the icon image inside it, so this button
  // has to be built with an icon. `open` repeats the icon given to Wide, which makes the template
  // start out in the sound-on look.
  auto* toggle = sound->GetNode().AddComponent<ToggleImage>();
  toggle->open = engine::sprites::kIconSoundOn;
  toggle->close = engine::sprites::kIconSoundOff;
  toggle->img = ButtonIcon(*sound);
  dlg->btnSound = sound;

  MakeButton(*panel, Wide(kStarButton, layout::kSettingRateY, layout::kNeutralButton,
                          engine::sprites::kIconStar, texts::kRate, *dlg, "OnBtnStar"));
  MakeClose(*panel, size, *dlg, "Dismiss");
  return panel;
}

// The OK button and the corner control both call Dismiss, so either way out behaves the same.
engine::Node* MakeFaqDialog(engine::Scene& scene) {
  const Vec2 size = layout::kFaqSize;
  engine::Node* panel = MakePanel(scene, "layFaq", size, texts::kHelp);
  auto* dlg = panel->AddComponent<FaqDlg>();
  MakeText(*panel, "Body", Centred({0.0f, layout::kFaqTextY}, layout::kFaqTextSize),
           texts::kHelpBody, layout::kFaqFontSize, layout::kTextColor, false,
           engine::TextAnchor::kMiddleLeft);
  MakeButton(*panel, Wide(kOkButton, layout::kFaqOkY, layout::kPrimaryButton, nullptr, texts::kOk,
                          *dlg, "Dismiss", layout::kSlimButtonSize));
  MakeClose(*panel, size, *dlg, "Dismiss");
  return panel;
}

// Stacks its buttons downwards from the first: with a first position of 100 and a step of 130 they
// are at 100, -30 and -160. There is no corner control, so each button on the panel names an
// explicit choice.
engine::Node* MakeMenuDialog(engine::Scene& scene) {
  const Vec2 size = layout::kMenuSize;
  engine::Node* panel = MakePanel(scene, "layMenu", size, texts::kPaused);
  auto* dlg = panel->AddComponent<MenuDlg>();
  const float first = layout::kMenuFirstY;
  const float step = layout::kMenuStep;
  MakeButton(*panel, Wide(kContinueButton, first, layout::kPrimaryButton,
                          engine::sprites::kIconPlay, texts::kContinue, *dlg, "OnBtnContinue"));
  MakeButton(*panel, Wide(kRetryButton, first - step, layout::kSecondaryButton,
                          engine::sprites::kIconReplay, texts::kRetry, *dlg, "OnBtnRetry"));
  MakeButton(*panel,
             Wide(kRankButton, first - 2.0f * step, layout::kNeutralButton,
                  engine::sprites::kIconLeaderboard, texts::kLeaderboard, *dlg, "OnBtnRank"));
  return panel;
}

// Builds a header line and a fixed set of RankDlg::kRows rows, whose texts start empty. The dialog
// reaches them through `lines`, so the row count must come from RankDlg and not from a number of
// its own here.
engine::Node* MakeRankDialog(engine::Scene& scene) {
  const Vec2 size = layout::kRankSize;
  engine::Node* panel = MakePanel(scene, "layRank", size, texts::kRankTitle);
  auto* dlg = panel->AddComponent<RankDlg>();
  const Vec2 rowSize = layout::kRankRowSize;
  // The columns of one line centred at `y`: rank and score right-aligned, the date left-aligned.
  const auto column = [](int i, float y, float height) {
    // Serves two parents: header captions are placed in the panel and pass the header's y, while
    // row cells are placed in their row and pass 0. The x values fit both because rows are centred
    // on the panel's middle. `i` must be 0 to 2.
    return Centred({layout::kRankColumnX[i], y}, {layout::kRankColumnWidth[i], height});
  };
  // Indexed like the column positions, widths and captions: rank, score, date. Reordering the
  // columns means changing all of them together.
  const engine::TextAnchor align[3] = {engine::TextAnchor::kMiddleRight,
                                       engine::TextAnchor::kMiddleRight,
                                       engine::TextAnchor::kMiddleLeft};
  for (int i = 0; i < 3; ++i) {
    MakeText(*panel, std::string("Caption") + texts::kRankColumns[i],
             column(i, layout::kRankHeaderY, rowSize.y), texts::kRankColumns[i],
             layout::kRankHeaderFontSize, layout::kDimTextColor, true, align[i]);
  }
  for (int i = 0; i < RankDlg::kRows; ++i) {
    // Rows go downwards: with a first row at 200 and a step of 60, the third row (i = 2) is at 200
    // - 120 = 80. Its node is named from one, so it is "Row3".
    const float y = layout::kRankFirstRowY - layout::kRankRowStep * static_cast<float>(i);
    engine::Node* row =
        MakeRect(*panel, "Row" + std::to_string(i + 1), Centred({0.0f, y}, rowSize));
    RankDlg::Line line;
    line.row = row;
    // Made before the row's texts so that it draws behind them; it fills the whole row.
    line.mark = MakeImage(*row, "Newest", Centred({}, rowSize), engine::sprites::kRoundedRect,
                          layout::kRankNewestMark, true, layout::kPanelSlice * 0.5f);
    line.rank = MakeText(*row, "Rank", column(0, 0.0f, rowSize.y), "", layout::kRankRowFontSize,
                         layout::kDimTextColor, true, align[0]);
    line.score = MakeText(*row, "Score", column(1, 0.0f, rowSize.y), "", layout::kRankRowFontSize,
                          layout::kTextColor, true, align[1]);
    line.date = MakeText(*row, "Date", column(2, 0.0f, rowSize.y), "", layout::kRankDateFontSize,
                         layout::kDimTextColor, false, align[2]);
    // Pushed from the top down, so lines[0] is the uppermost row.
    dlg->lines.push_back(line);
  }
  // Given the size of a row, but a child of the panel, so it doesn't depend on any row being
  // active.
  dlg->lblEmpty =
      MakeText(*panel, "lblEmpty", Centred({0.0f, layout::kRankEmptyY}, rowSize),
               std::string(RankDlg::kEmptyText), layout::kRankRowFontSize, layout::kDimTextColor);
  MakeButton(*panel, Wide(kOkButton, layout::kRankOkY, layout::kPrimaryButton, nullptr, texts::kOk,
                          *dlg, "Dismiss", layout::kSlimButtonSize));
  MakeClose(*panel, size, *dlg, "Dismiss");
  return panel;
}

}  // namespace dribo::scene::templates
