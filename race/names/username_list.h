#pragma once
// UsernameList: the two word lists that made-up names are drawn from, the adjectives
// (`firstname`) and the nouns (`lastname`). Made with the built-in lists; a list that cannot be
// read is logged and left empty.
#include <string>
#include <vector>

#include "engine/core/engine.h"

class UsernameList : public engine::Component {
 public:
  std::vector<std::string> firstname;
  std::vector<std::string> lastname;

  void Awake() override;

  // The built-in lists as the asset holds them.
  struct Lists {
    std::vector<std::string> firstname;
    std::vector<std::string> lastname;
    template <class Io, class Self>
    static void Fields(Io& io, Self& self) {
      io.Field("firstname", self.firstname);
      io.Field("lastname", self.lastname);
    }
  };
  static Lists ReadBuiltinLists();
};
