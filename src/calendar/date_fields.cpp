#include "calendar/date_fields.h"

#include "text/text.h"

namespace solvarin {

MonthAndDay monthAndDay(std::string_view dateText) {
  return MonthAndDay{numericValue(leftText(dateText, 2)), numericValue(midText(dateText, 4, 2))};
}

}  // namespace solvarin
