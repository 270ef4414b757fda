#pragma once
// Block: one letter's block on a track. Each time a laid block is shown it pops up from
// `startYLocalPosition` and hides its letter until SetBlock says whose it is; a track's fixed
// start block never pops. Its first child is the visible mesh, its second the pop-up effect.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

class Block : public engine::Component {
 public:
  using MaterialRef = std::shared_ptr<const engine::render::Material>;

  bool IsStartBlock = false;
  MaterialRef whiteMat, greenMat, lastBlockMat_MyPlayer, lastBlockMat;
  float startYLocalPosition = 1.5f;
  engine::Ref<engine::GameObject> letterContainer;
  engine::Ref<engine::render::TextMesh> letterText;
  engine::Color letterColor = engine::Color::white();
  engine::Color letterBlackColor = engine::Color::black();
  engine::Ref<engine::GameObject> mesh;
  engine::Ref<engine::render::MeshRenderer> meshRenderer;
  engine::Ref<engine::GameObject> ps;

  static constexpr float kPopSeconds = 0.5f;

  void Awake() override;
  void OnEnable() override;
  // The material by owner and place, and the letter (shown on the local player's blocks only).
  void SetBlock(bool isLastBlock, bool isMine, const std::string& letter);
  void SetBlockColor(bool isMine);

 private:
  void SetMaterial(const MaterialRef& m);
};
