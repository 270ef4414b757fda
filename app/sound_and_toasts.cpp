/*
 * Builds the sound manager with its audio sources and clips, and the messages shown when an ad or
 * the network is missing. Both public builders do their work in a lambda handed to World::Build
 * and return pointers it fills in by reference, so they rely on Build running the lambda before it
 * returns. The two toasts share one template function; the dialog is put together by hand because
 * it has buttons. All three are wired first and then left inactive.
 */
#include <string>

#include "app/app.h"
#include "app/ui_builders.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/services/sound_manager.h"
#include "shell/services/toasts.h"

namespace app {

namespace {

using builders::Box;
using builders::FullRect;
using builders::ImageButton;
using builders::Label;

struct NamedSound {
  const char* name;
  float length;  // seconds
  float volume;  // music only
};

// Music tracks and effects callers ask for by name.
constexpr NamedSound kSounds[] = {
    {"mainmenu", 96.f, 0.7f},       {"matchmaking", 42.f, 0.7f}, {"gameplay", 128.f, 0.5f},
    {"torvelin", 114.f, 0.5f},      {"dailychallenge", 88.f, 0.6f}, {"error", 0.45f, 1.f},
    {"lowtime", 1.f, 1.f},          {kCoinClip, 0.35f, 1.f},
};
// The order matters: the clips are pushed to linkingSounds in this sequence, link_1 first and
// link_4 last. BuildSoundManager reads only the name and length from this table, so changing a
// volume here has no effect.
constexpr NamedSound kLinkingSounds[] = {
    {"link_1", 0.18f, 1.f}, {"link_2", 0.2f, 1.f}, {"link_3", 0.22f, 1.f}, {"link_4", 0.25f, 1.f}};

engine::AudioSource* AddSource(engine::World& w, const char* name, engine::Transform* parent) {
  return w.CreateObject(name, parent)->AddComponent<engine::AudioSource>();
}

// A toast near the bottom of the screen that lets taps through.
template <class T>
T* BuildToast(engine::World& w, const char* name, engine::Transform* canvas, const std::string& editorText) {
  // The root carries the script and is what gets switched off at the end. The panel under it is
  // the visible part and is handed to the script separately, as failedToLoadAdText.
  engine::GameObject* root = Box(w, name, canvas, {0, -640}, {900, 160});
  engine::GameObject* panel = Box(w, "Panel", root->transform(), {}, {900, 160});
  auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
  // Both flags cover the whole panel: with blocksRaycasts off, touches reach what lies under the
  // toast, and with interactable off no control inside it would react.
  group->interactable = false;
  group->blocksRaycasts = false;
  auto* back = panel->AddComponent<engine::ui::Image>();
  back->SetSprite("toast_background", {900, 160});
  back->color = {0, 0, 0, 0.8f};
  auto* toast = root->AddComponent<T>();
  toast->failedToLoadAdText = panel;
  toast->alertMessage = Label(w, "Message", panel->transform(), editorText, {}, {860, 120}, 40);
  root->SetActive(false);
  return toast;
}

}  // namespace

SoundManager* BuildSoundManager(engine::World& world) {
  auto& clips = world.Extension<engine::AudioClips>();
  SoundManager* manager = nullptr;
  world.Build([&] {
    engine::GameObject* go = world.CreateObject("SoundManager");
    manager = go->AddComponent<SoundManager>();
    manager->effectSource = AddSource(world, "EffectSource", go->transform());
    manager->musicSource = AddSource(world, "MusicSource", go->transform());
    engine::AudioSource* looping = AddSource(world, "EffectLoopingSource", go->transform());
    looping->loop = true;
    manager->effectLoopingSource = looping;
    for (const NamedSound& s : kSounds) {
      // Register comes before Get because the lookup uses the name that was just registered.
      clips.Register({s.name, s.length});
      manager->soundClips.push_back({s.name, clips.Get(s.name), s.volume});
    }
    for (const NamedSound& s : kLinkingSounds) {
      clips.Register({s.name, s.length});
      manager->linkingSounds.push_back(clips.Get(s.name));
    }
    manager->fadeOutDuration = 0.5f;
    manager->fadeInterval = 0.2f;
    manager->fadeInDuration = 0.5f;
  });
  return manager;
}

Toasts BuildToasts(engine::World& world, engine::Transform* canvas) {
  Toasts out;
  world.Build([&] {
    out.gameAlert = BuildToast<GameAlert>(world, "GameAlert", canvas, "Ad not available. Please try again later.");
    out.noInternet = BuildToast<NoInternetDialogue>(world, "NoInternetDialogue", canvas, "No Internet Connection");

    // The dialog covers the screen and takes every tap while it is up.
    engine::GameObject* root = FullRect(world, "NoNetworkDialogue", canvas);
    auto* dim = root->AddComponent<engine::ui::Image>();
    dim->color = {0, 0, 0, 0.6f};
    engine::GameObject* window = Box(world, "Window", root->transform(), {}, {860, 620});
    window->AddComponent<engine::ui::Image>()->SetSprite("dialog_background", {860, 620});
    engine::Transform* win = window->transform();
    auto* dialog = root->AddComponent<NoNetworkDialogue>();
    dialog->Header = Label(world, "Header", win, "No Network", {0, 220}, {780, 80}, 56);
    dialog->Message =
        Label(world, "Message", win, "Please check your internet connection and try again.", {0, 40}, {780, 200}, 40);
    auto* retry = ImageButton(world, "RetryButton", win, {0, -200}, {420, 130}, "button_green");
    dialog->ButtonText = Label(world, "Text", retry->transform(), "Retry", {}, {400, 110}, 48);
    retry->onClick.Add(dialog, [dialog] { dialog->OnRetryButtonClick(); });
    // Measured from centre to centre, 380 + 50 is half of the window's 860 width and 260 + 50 is
    // half of its 620 height, so the button fills the top right corner. Resizing the window means
    // moving it too.
    auto* close = ImageButton(world, "CloseButton", win, {380, 260}, {100, 100}, "button_close");
    close->onClick.Add(dialog, [dialog] { dialog->OnCloseButtonClick(); });
    root->SetActive(false);
    out.noNetwork = dialog;
  });
  return out;
}

}  // namespace app
