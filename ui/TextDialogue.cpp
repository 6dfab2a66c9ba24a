/*
 * A break goes in only between kept lines: "a", "", "b", "" gives a and b with a single break and
 * none at the end.
 */
#include "ui/TextDialogue.h"

std::string TextDialogue::Page() const {
    std::string page;
    for (const std::string* line : {&textLine1, &textLine2, &textLine3, &textLine4}) {
        if (line->empty()) continue;
        if (!page.empty()) page += '\n';
        page += *line;
    }
    return page;
}
