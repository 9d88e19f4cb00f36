#include "settings/size_divisor.h"

#include "settings/number_text.h"

namespace rc::settings {

SizeDivisor SizeDivisor::integer(int v) {
    SizeDivisor d;
    d.kind_ = Kind::Integer;
    d.value_ = v;
    d.text_ = std::to_string(v);
    return d;
}

SizeDivisor SizeDivisor::real(double v) {
    SizeDivisor d;
    d.kind_ = Kind::Real;
    d.value_ = v;
    d.text_ = format_number(v);
    return d;
}

SizeDivisor SizeDivisor::text(std::string t) {
    SizeDivisor d;
    d.kind_ = Kind::Text;
    d.text_ = std::move(t);
    return d;
}

std::optional<double> SizeDivisor::number() const {
    switch (kind_) {
    case Kind::Unset: return std::nullopt;
    case Kind::Integer:
    case Kind::Real: return value_;
    // Parsed on each call, so the result always follows the stored text.
    case Kind::Text: return parse_number(text_);
    }
    // Reached only when kind_ holds a value outside the enumerators.
    return std::nullopt;
}

bool SizeDivisor::is_one() const {
    // A text counts only when it is exactly "1". Other spellings are not one here, whatever
    // number() makes of them.
    if (kind_ == Kind::Text) return text_ == "1";
    return (kind_ == Kind::Integer || kind_ == Kind::Real) && value_ == 1.0;
}

}  // namespace rc::settings
