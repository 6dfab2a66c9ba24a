// TextDialogue: a four-line dialogue text, the record the world's dialogue and quest components
// read their lines from.
#pragma once

#include <string>
#include <vector>

class TextDialogue {
public:
    std::string textLine1;
    std::string textLine2;
    std::string textLine3;
    std::string textLine4;

    // The lines that are not empty, joined by line breaks: one page of a dialogue.
    std::string Page() const;
};
