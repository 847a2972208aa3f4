// The measurement --repeat makes: the series itself, then the comparison
// that fits the roster's size.
#include "cli/fairness/Fairness.h"

namespace fairness {

Measurement Measure(const int16_t* roster, const int16_t* dame, const std::vector<std::string>& names,
                    int draws, const Load_arrays& load, const Draw_once& draw)
{
    Measurement r;
    r.model = Read_model(roster, dame, names);
    if (!load(roster, dame)) {
        r.no_comparison = "the roster could not be loaded";
        return r;
    }
    r.tally = Run_series(r.model, draws, draw);
    if (r.tally.seated == 0) {
        r.no_comparison = "no draw seated everybody";
        return r;
    }

    r.exact = Enumerate(r.model);
    if (r.exact.done) {
        r.comparison = Compare_exact(r.model, r.tally, r.exact);
        r.compared = true;
        return r;
    }
    std::vector<int16_t> plain_roster(Roster_elements), plain_dame(Dame_elements);
    Strip_constraints(roster, plain_roster.data(), plain_dame.data());
    if (load(plain_roster.data(), plain_dame.data())) {
        r.reference = Run_series(r.model, draws, draw);
        if (r.reference.seated > 0) {
            r.comparison = Compare_reference(r.model, r.tally, r.reference);
            r.comparison.reference += "; the exact distribution was not computed: " + r.exact.why_not;
            r.compared = true;
        }
    }
    if (!r.compared) r.no_comparison = "the exact distribution was not computed (" + r.exact.why_not +
                                       ") and no draw without avoid lists and pins seated everybody";
    load(roster, dame);
    return r;
}

}  // namespace fairness
