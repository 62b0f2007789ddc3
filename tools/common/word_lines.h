// The line form of the data tools' descriptions and manifests: '#' starts a comment, lines
// without words are skipped, and the rest of a line is split into words at white space.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tools {

// Calls each(line number from 1, words) for every line with words; stops at the first call that
// returns false and returns false then.
inline bool ForEachWordLine(const std::string& text,
                            const std::function<bool(int, const std::vector<std::string>&)>& each) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (!w.empty() && !each(number, w)) return false;
  }
  return true;
}

}  // namespace tools
