/*
 * Parses the built-in JSON text when the component wakes and moves both word lists into its
 * fields, where the name draw reads them.
 */
#include "race/names/username_list.h"

#include "engine/json/json.h"
#include "engine/platform/assets.h"
#include "shell/core/debug_log.h"
#include "shell/manager/builtin_texts.h"

UsernameList::Lists UsernameList::ReadBuiltinLists() {
  Lists lists;
  const std::optional<std::string> text = engine::Assets::ReadText(BuiltinTexts::kUsernameList);
  std::string error;
  // Without any text the parse is skipped and both lists stay empty.
  if (text && !engine::json::TryParse(*text, lists, error)) DebugLog::LogError("Exception in Parsing : " + error);
  return lists;
}

void UsernameList::Awake() {
  Lists lists = ReadBuiltinLists();
  firstname = std::move(lists.firstname);
  lastname = std::move(lists.lastname);
}
