/*
 * Shows and paints one block each time it is taken into use. Awake finds the parts by child order,
 * becoming active starts the pop, and SetBlock has to follow that, because OnEnable would hide a
 * letter set before it.
 */
#include "race/world/block.h"

#include "engine/tween/tween.h"

void Block::Awake() {
  engine::Transform* t = transform();
  if (engine::Transform* first = t->GetChild(0)) {
    mesh = first->gameObject();
    meshRenderer = first->GetComponent<engine::render::MeshRenderer>();
  }
  if (engine::Transform* second = t->GetChild(1)) ps = second->gameObject();
}

void Block::OnEnable() {
  if (IsStartBlock) return;
  if (engine::GameObject* letter = letterContainer.get()) letter->SetActive(false);
  if (engine::GameObject* effect = ps.get()) effect->SetActive(true);
  engine::GameObject* body = mesh.get();
  if (!body) return;
  body->SetActive(true);
  engine::Transform* t = body->transform();
  // A block shown again within the half second still has its earlier move running, which would
  // pull against the new one.
  engine::tween::Kill(t);
  t->SetLocalPosition({0, startYLocalPosition, 0});
  engine::tween::LocalMoveY(t, 0, kPopSeconds).SetEase(engine::tween::Ease::OutBack);
}

void Block::SetMaterial(const MaterialRef& m) {
  if (engine::render::MeshRenderer* r = meshRenderer.get()) r->SetMaterial(m);
}

void Block::SetBlock(bool isLastBlock, bool isMine, const std::string& letter) {
  SetMaterial(isLastBlock ? (isMine ? lastBlockMat_MyPlayer : lastBlockMat) : (isMine ? greenMat : whiteMat));
  if (engine::GameObject* container = letterContainer.get()) container->SetActive(isMine);
  // Another racer's block keeps its old label text, hidden along with the container.
  if (!isMine) return;
  if (engine::render::TextMesh* label = letterText.get()) {
    label->text = letter;
    label->color = isLastBlock ? letterBlackColor : letterColor;
  }
}

void Block::SetBlockColor(bool isMine) { SetMaterial(isMine ? greenMat : whiteMat); }
