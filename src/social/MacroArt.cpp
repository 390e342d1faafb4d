/*
 * Holds the two drawings as fixed tables of rows, which the art macros send from first to last
 * with a pause after each. The raw strings let backslashes and quotes stand as drawn, and the
 * views point at literals, so they stay valid for the whole run. The row counts are part of the
 * types and are repeated in the header: a change in the number of rows has to be made in both
 * places.
 */
#include "social/MacroArt.h"

namespace vantro::social {

// clang-format off
const std::array<std::string_view, 10> kSpeakerArt = {
    R"art(.        <Font Color=#ff3300> _________)art",
    R"art(.        |  _____  |)art",
    R"art(.        | /     \ |)art",
    R"art(.        || (   ) ||)art",
    R"art(.        | \_____/ |)art",
    R"art(.        |    o    |)art",
    R"art(.        |  /   \  |)art",
    R"art(.        | ( (O) ) |)art",
    R"art(.        |  \___/  |)art",
    R"art(.        |_________|)art",
};

// With 0.7 s after each row, the 26 rows take 18.2 s of pauses. Font and bold tags take up columns
// here but are markup rather than drawing, so a row that holds one is longer in the source than
// its neighbours; line up the visible characters, not the ends of the strings.
const std::array<std::string_view, 26> kCassetteArt = {
    R"art(.   <Font Color=#ff3300> ________________________________________)art",
    R"art(.    |  __________________________________  |)art",
    R"art(.    | |                                  | |)art",
    R"art(.    | |  <B>side a: tunes for the room     | |)art",
    R"art(.    | |__________________________________| |)art",
    R"art(.    |      <Font Color=#996600>________________________      |)art",
    R"art(.    |     /   __                    __   \     |)art",
    R"art(.    |    |   /  \     ________     /  \   |    |)art",
    R"art(.    |    |  | () |   |________|   | () |  |    |)art",
    R"art(.    |    |   \__/                  \__/   |    |)art",
    R"art(.    |     \____________________________/     |)art",
    R"art(.    |                                        |)art",
    R"art(.    |   <B>play it loud, play it proud       |)art",
    R"art(.    |________________________________________|)art",
    R"art(.    |  O     ______________________     O  |)art",
    R"art(.    |_______/______________________\_______|)art",
    R"art(.   <Font Color=#gggggg>         |           |)art",
    R"art(.          |     |     |     |     |)art",
    R"art(.       |  |  |  |  |  |  |  |  |  |  |)art",
    R"art(.       |  |  |  |  |  |  |  |  |  |  |  |)art",
    R"art(.     __|__|__|__|__|__|__|__|__|__|__|__|__)art",
    R"art(.       o     o     o     o     o     o)art",
    R"art(.        ___                       ___)art",
    R"art(.       (___)  ~  ~  ~  ~  ~  ~  (___))art",
    R"art(.        | |                       | |)art",
    R"art(.                                       -Korrin)art",
};
// clang-format on

}  // namespace vantro::social
