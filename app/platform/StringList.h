// A growable list of texts with the handful of operations the program's lists
// use (editor item lists, recent projects, file lists). Plain C++, no Qt.
#ifndef PLATFORM_STRINGLIST_H
#define PLATFORM_STRINGLIST_H

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> items) : items_(items) {}
    explicit TStringList(std::vector<std::string> items) : items_(std::move(items)) {}

    int Count() const { return static_cast<int>(items_.size()); }
    int Add(const std::string& s)
    {
        items_.push_back(s);
        return Count() - 1;
    }
    void Insert(int index, const std::string& s) { items_.insert(items_.begin() + Checked(index, true), s); }
    void Delete(int index) { items_.erase(items_.begin() + Checked(index, false)); }
    void Clear() { items_.clear(); }
    // -1 when absent; exact, case-sensitive match.
    int IndexOf(const std::string& s) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == s) return static_cast<int>(i);
        return -1;
    }
    const std::string& operator[](int index) const { return items_[Checked(index, false)]; }
    std::string& operator[](int index) { return items_[Checked(index, false)]; }
    const std::vector<std::string>& Items() const { return items_; }
    // The items joined by line feeds, each one followed by one.
    std::string Text() const
    {
        std::string t;
        for (const auto& s : items_) t += s + "\n";
        return t;
    }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const TStringList&) const = default;

private:
    std::size_t Checked(int index, bool allowEnd) const
    {
        const int limit = Count() + (allowEnd ? 1 : 0);
        if (index < 0 || index >= limit) throw std::out_of_range("list index out of bounds");
        return static_cast<std::size_t>(index);
    }
    std::vector<std::string> items_;
};

#endif
