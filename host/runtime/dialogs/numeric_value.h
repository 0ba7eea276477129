#pragma once
// The number a numeric field holds: kept inside its range, shown with its precision or
// through the module's number-to-text procedure, read back from what the user types.

#include <QString>

#include <cfloat>
#include <functional>
#include <optional>

namespace gw::dialogs {

class NumericValue {
  public:
    // The module's procedure; nullopt when it declines and the field's own text is shown.
    using Formatter = std::function<std::optional<QString>(float value)>;

    float value() const { return value_; }
    void setValue(float value);
    void setMinimum(float minimum);
    void setMaximum(float maximum);
    // Decimals shown; -1 shows as many as the value needs.
    void setPrecision(int precision) { precision_ = precision; }
    void setFormatter(Formatter formatter) { formatter_ = std::move(formatter); }

    QString text() const;
    // A number the user typed (a comma may stand for the decimal point): rounded to the
    // precision and brought into the range. False, and nothing changes, for anything else.
    bool enter(const QString& typed);
    // A number the user entered, handled as enter() handles typed text.
    void enter(double number);

  private:
    float clamped(float value) const;

    float value_ = 0;
    float minimum_ = -FLT_MAX;
    float maximum_ = FLT_MAX;
    int precision_ = 0;
    Formatter formatter_;
};

} // namespace gw::dialogs
