// Made-up player names: the built-in word lists and the draws from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/assets.h"
#include "race/names/username_generator.h"
#include "race/names/username_list.h"
#include "shell/manager/builtin_texts.h"
#include "tests/support/record_keys.h"
#include "tests/support/world_fixture.h"

namespace {

using Names = testsupport::WorldTest;

// Checks the built-in name lists against a table of known figures, then the names drawn from them.
// The draws follow the world's random source, so seeding it fixes the whole sequence of names. The
// last test empties one list to reach the fallback name.
std::string Lower(std::string s) {
  // Through unsigned char, since std::tolower is undefined for negative values other than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The predicate is a plain function pointer, so only lambdas without captures fit.
int CountIf(const std::vector<std::string>& list, bool (*pred)(const std::string&)) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), pred));
}

TEST_F(Names, TheBuiltInListsHaveTheirSizesFormsAndOrder) {
  const std::optional<std::string> text = engine::Assets::ReadText(BuiltinTexts::kUsernameList);
  ASSERT_TRUE(text);
  EXPECT_EQ(testsupport::UnknownKeys<UsernameList::Lists>(*text), std::vector<std::string>{});
  const UsernameList::Lists lists = UsernameList::ReadBuiltinLists();
  // The lists may hold an entry more than once: 334 first names are 329 distinct ones. `repeated`
  // is a word that must occur exactly twice.
  const struct {
    const std::vector<std::string>* list;
    std::size_t entries, distinct;
    int fiveLetters, capitalised;
    std::size_t shortest, longest;
    const char *first, *last, *repeated;
  } cases[] = {{&lists.firstname, 334, 329, 205, 0, 3, 13, "abundant", "zealous", "nutty"},
               {&lists.lastname, 949, 936, 795, 89, 2, 14, "acorn", "zebra", "shoal"}};
  for (const auto& c : cases) {
    const std::vector<std::string>& list = *c.list;
    SCOPED_TRACE(c.first);
    EXPECT_EQ(list.size(), c.entries);
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), c.distinct);
    EXPECT_EQ(CountIf(list, [](const std::string& w) { return w.size() == 5; }), c.fiveLetters);
    EXPECT_EQ(CountIf(list, [](const std::string& w) { return !w.empty() && std::isupper(static_cast<unsigned char>(w[0])) != 0; }),
              c.capitalised);
    // Stops here on an empty list, as front() and back() need an element.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front(), c.first);
    EXPECT_EQ(list.back(), c.last);
    EXPECT_EQ(std::count(list.begin(), list.end(), c.repeated), 2);
    // Case is ignored, since by character code "Zebra" would come before "acorn". Equal neighbours
    // such as "zebra" and "Zebra" pass in either order.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
      return Lower(a) < Lower(b);
    }));
    for (const std::string& w : list) {
      EXPECT_TRUE(w.size() >= c.shortest && w.size() <= c.longest) << w;
      EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char ch) {
        return std::isalpha(static_cast<unsigned char>(ch)) || ch == '-' || ch == ' ';
      })) << w;
    }
  }
  EXPECT_EQ(CountIf(lists.firstname, [](const std::string& w) { return w.find('-') != std::string::npos; }), 1);
  // Together with the words looked up below, this pins "co-op" and "hi-fi" as the only nouns with
  // a hyphen.
  EXPECT_EQ(CountIf(lists.lastname, [](const std::string& w) { return w.find('-') != std::string::npos; }), 2);
  EXPECT_EQ(CountIf(lists.lastname, [](const std::string& w) { return w.find(' ') != std::string::npos; }), 1);
  for (const char* w : {"old-fashioned"}) EXPECT_EQ(std::count(lists.firstname.begin(), lists.firstname.end(), w), 1);
  for (const char* w : {"Arctic wolf", "co-op", "hi-fi", "Badger", "Zebra"})
    EXPECT_EQ(std::count(lists.lastname.begin(), lists.lastname.end(), w), 1) << w;
}

// The first draw makes the lists; a seed gives the same names again.
TEST_F(Names, NamesAreAnAdjectiveABlankAndANounDrawnFromTheSeed) {
  engine::RandomOf(*world).Seed(42);
  std::vector<std::string> names;
  for (int i = 0; i < 50; ++i) names.push_back(UsernameGenerator::createRandomName());
  const UsernameList* lists = UsernameGenerator::_usnL.get();
  ASSERT_NE(lists, nullptr);
  for (const std::string& name : names) {
    // Split at the first blank, so a noun with a blank of its own stays whole: "nutty Arctic wolf"
    // gives "nutty" and "Arctic wolf".
    const std::size_t blank = name.find(' ');
    ASSERT_NE(blank, std::string::npos) << name;
    EXPECT_NE(std::find(lists->firstname.begin(), lists->firstname.end(), name.substr(0, blank)), lists->firstname.end())
        << name;
    EXPECT_NE(std::find(lists->lastname.begin(), lists->lastname.end(), name.substr(blank + 1)), lists->lastname.end())
        << name;
  }
  // Leaves room for chance repeats among the 50 draws, yet fails if the draws stick to a few
  // names.
  EXPECT_GT(std::set<std::string>(names.begin(), names.end()).size(), 40u);
  // The lists exist by now, so equal names also show that making them took nothing from the random
  // source.
  engine::RandomOf(*world).Seed(42);
  for (const std::string& name : names) EXPECT_EQ(UsernameGenerator::createRandomName(), name);
}

TEST_F(Names, EmptyListsGiveTheFallbackName) {
  engine::GameObject* holder = engine::NewGameObject("Names");
  UsernameList* lists = holder->AddComponent<UsernameList>();
  holder->AddComponent<UsernameGenerator>();
  // One empty list is enough for the fallback, as a name needs a word from both.
  lists->lastname.clear();
  EXPECT_EQ(UsernameGenerator::createRandomName(), UsernameGenerator::kFallbackName);
}

}  // namespace
