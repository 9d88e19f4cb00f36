#pragma once
// The size divisor as the program holds it: unset at process start, the text of line 2 after a
// read, a number after a size command. A text read from the file is written back unchanged.
#include <optional>
#include <string>

namespace rc::settings {

class SizeDivisor {
public:
    enum class Kind { Unset, Integer, Real, Text };

    static SizeDivisor unset() { return {}; }
    static SizeDivisor integer(int v);
    static SizeDivisor real(double v);
    static SizeDivisor text(std::string t);

    Kind kind() const { return kind_; }
    bool is_unset() const { return kind_ == Kind::Unset; }
    // The value as a number: a number as it is; a text that is wholly one number; otherwise nothing.
    std::optional<double> number() const;
    // Exactly the text "1" or the number 1.
    bool is_one() const;
    // The text it gives to line 2 of the settings file: a text unchanged, a number formatted.
    const std::string& line_text() const { return text_; }
    double value() const { return value_; }  // Integer and Real only

private:
    Kind kind_ = Kind::Unset;
    double value_ = 0;
    std::string text_;
};

}  // namespace rc::settings
