// The paged tutorial pop-up and the tapping hand, on objects of their own.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "race/tutorial/clicking_hand.h"
#include "race/tutorial/common_tutorial_pop_up.h"
#include "tests/support/world_fixture.h"

namespace {

class TutorialPartsTest : public testsupport::WorldTest {
 protected:
  CommonTutorialPopUp* PopUp(int pages) {
    auto* go = engine::NewGameObject<engine::ui::RectTransform>("PopUp");
    auto* popup = go->AddComponent<CommonTutorialPopUp>();
    for (int i = 0; i < pages; ++i)
      popup->screens.emplace_back(engine::NewGameObject<engine::ui::RectTransform>("Page", go->transform()));
    popup->buttonText = engine::NewGameObject<engine::ui::RectTransform>("Label", go->transform())
                            ->AddComponent<engine::ui::Text>();
    popup->nextText = "Next";
    popup->lastText = "Done";
    return popup;
  }
  static int Shown(const CommonTutorialPopUp* p) {
    int shown = -1;
    for (std::size_t i = 0; i < p->screens.size(); ++i)
      if (p->screens[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
};

TEST_F(TutorialPartsTest, PopUpWalksItsPagesAndRunsItsEndActionOnceOnTheLast) {
  struct Case {
    int pages;
    std::vector<std::string> labels;  // the button's label on each page
  };
  for (const Case& c : {Case{3, {"Next", "Next", "Done"}}, Case{1, {"Done"}}, Case{0, {}}}) {
    SCOPED_TRACE(c.pages);
    CommonTutorialPopUp* popup = PopUp(c.pages);
    const engine::Ref<CommonTutorialPopUp> alive = popup;
    int ended = 0;
    popup->SetUI([&] { ++ended; });
    for (std::size_t page = 0; page < c.labels.size(); ++page) {
      EXPECT_EQ(ended, 0);
      EXPECT_EQ(Shown(popup), static_cast<int>(page));
      EXPECT_EQ(popup->buttonText->text, c.labels[page]);
      popup->OnButtonClicked();
    }
    EXPECT_EQ(ended, 1);
    popup->OnButtonClicked();  // a press while it goes
    EXPECT_EQ(ended, 1);
    RunFor(1);
    EXPECT_FALSE(alive);
  }
  // Left before its last page: the end action never runs.
  int ended = 0;
  CommonTutorialPopUp* popup = PopUp(2);
  popup->SetUI([&] { ++ended; });
  engine::Destroy(popup->gameObject());
  Step();
  EXPECT_EQ(ended, 0);
}

TEST_F(TutorialPartsTest, HandTapsWhileShownAndComesBackAtItsSizeWhenHiddenMidTap) {
  auto* go = engine::NewGameObject<engine::ui::RectTransform>("Hand");
  go->SetActive(false);
  auto* picture = engine::NewGameObject<engine::ui::RectTransform>("Picture", go->transform());
  go->AddComponent<ClickingHand>()->handRect = static_cast<engine::ui::RectTransform*>(picture->transform());
  go->SetActive(true);
  RunFor(0.45f);
  EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1);
  RunFor(0.15f);  // 0.1 s into the first tap
  EXPECT_LT(picture->transform()->localScale().x, 0.95f);
  go->SetActive(false);
  EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1);
  RunFor(2);
  EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1);
  // Shown again, it starts its schedule anew: the next tap 0.5 s later, then every 1.25 s.
  go->SetActive(true);
  RunFor(0.45f);
  EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1);
  RunFor(0.45f);  // the tap is over
  EXPECT_FLOAT_EQ(picture->transform()->localScale().x, 1);
  RunFor(0.95f);  // 1.85 s: 0.1 s into the second tap
  EXPECT_LT(picture->transform()->localScale().x, 0.95f);
}

}  // namespace
