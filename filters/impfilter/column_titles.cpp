#include "filters/impfilter/column_titles.h"

#include "types/utf8.h"

#include <QString>

#include <unordered_map>
#include <unordered_set>

namespace impfilter {
namespace {

std::string Folded(const std::string& text) {
    return QString::fromStdString(text).toCaseFolded().toStdString();
}

} // namespace

std::vector<std::string> UniqueTitles(const std::vector<std::string>& titles, std::size_t maxBytes) {
    std::vector<std::string> out;
    out.reserve(titles.size());
    std::unordered_set<std::string> taken;
    // For each title that came more than once, the number its next copy tries first: the
    // numbers an earlier copy used are never tried again.
    std::unordered_map<std::string, int> nextNumber;
    for (const std::string& title : titles) {
        const std::string base = title.substr(0, Utf8PrefixLength(title, maxBytes));
        if (base.empty()) {
            out.emplace_back();
            continue;
        }
        std::string candidate = base;
        std::string folded = Folded(candidate);
        if (taken.count(folded)) {
            int& n = nextNumber.try_emplace(Folded(base), 2).first->second;
            do {
                candidate = base + " " + std::to_string(n++);
                folded = Folded(candidate);
            } while (taken.count(folded));
        }
        taken.insert(std::move(folded));
        out.push_back(std::move(candidate));
    }
    return out;
}

} // namespace impfilter
