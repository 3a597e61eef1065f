/*
 * Names star points from three line indices (near, middle, far) and appends them mostly in pairs,
 * the centre last.
 */
#include "gtp/handicap.h"

namespace wb {

std::vector<std::string> standardHandicap(int size, int count) {
  if ((size != 9 && size != 13 && size != 19) || count < 2 || count > kMaxStandardHandicap)
    return {};
  // GTP columns skip the letter I, so index 8 is J.
  static constexpr char kColumns[] = "ABCDEFGHJKLMNOPQRST";
  const int near = size >= 13 ? 3 : 2;  // 0-based line of the star points
  // On 19 x 19 near is 3, far 15 and mid 9: D4, Q16 and K10.
  const int far = size - 1 - near;
  const int mid = size / 2;
  const auto vertex = [](int column, int row) {
    return kColumns[column] + std::to_string(row + 1);
  };
  // Columns and rows counted from the lower left corner.
  const std::string lowerLeft = vertex(near, near), upperRight = vertex(far, far);
  const std::string upperLeft = vertex(near, far), lowerRight = vertex(far, near);
  const std::string left = vertex(near, mid), right = vertex(far, mid);
  const std::string bottom = vertex(mid, near), top = vertex(mid, far);
  const std::string centre = vertex(mid, mid);
  std::vector<std::string> points = {lowerLeft, upperRight};
  if (count >= 3) points.push_back(upperLeft);
  if (count >= 4) points.push_back(lowerRight);
  if (count >= 6) {
    points.push_back(left);
    points.push_back(right);
  }
  if (count >= 8) {
    points.push_back(bottom);
    points.push_back(top);
  }
  // The tests above add up: 7 stones take four corners, left, right and this centre.
  if (count % 2 == 1 && count >= 5) points.push_back(centre);
  return points;
}

}  // namespace wb
