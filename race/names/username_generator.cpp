/*
 * Draws a two-part name from the lists that Awake publishes in the static _usnL. A draw that finds
 * no lists builds a kept object to supply them, and falls back to the fixed name if either list is
 * still empty.
 */
#include "race/names/username_generator.h"

#include "race/names/username_list.h"

engine::Ref<UsernameList> UsernameGenerator::_usnL;

void UsernameGenerator::Awake() { _usnL = GetComponent<UsernameList>(); }

std::string UsernameGenerator::createRandomName() {
  if (!_usnL) {
    // UsernameList goes on first, because the generator's Awake looks for it on the same object.
    engine::GameObject* holder = engine::NewGameObject("UsernameGenerator");
    holder->AddComponent<UsernameList>();
    holder->AddComponent<UsernameGenerator>();
    engine::DontDestroyOnLoad(holder);
  }
  const UsernameList* lists = _usnL.get();
  if (!lists || lists->firstname.empty() || lists->lastname.empty()) return kFallbackName;
  engine::Random& random = engine::RandomOf(engine::CurrentWorld());
  std::string name = lists->firstname[static_cast<std::size_t>(random.Range(0, static_cast<int>(lists->firstname.size())))];
  name += ' ';
  name += lists->lastname[static_cast<std::size_t>(random.Range(0, static_cast<int>(lists->lastname.size())))];
  return name;
}
