// The lines of a text file held in memory, ended by LF or CR LF; a last line
// without an end counts too. Lines are taken whole, however long.
#ifndef SECTIONS_SECT_TEXT_LINES_H
#define SECTIONS_SECT_TEXT_LINES_H

#include <string>
#include <string_view>

class TTextLines {
public:
    explicit TTextLines(std::string_view text) : text_(text) {}
    // The next line without its end; false at the end of the text.
    bool Next(std::string &line)
    {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view l = text_.substr(pos_, end - pos_);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        line.assign(l);
        pos_ = end + 1;
        ++number_;
        return true;
    }
    // The number of the line Next gave last, from 1; 0 before the first.
    int Number() const { return number_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

#endif
