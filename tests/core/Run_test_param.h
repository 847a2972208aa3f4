// Every behaviour of the run is checked on both the reference run and the
// fast run that Anser performs.
#pragma once

#include <gtest/gtest.h>

#include "engine/Grouping_run.h"

struct Run_impl {
    const char* name;
    bool (*run)(const Run_seam&);
};

inline const Run_impl Run_impls[] = {{"plain", Grouping_run_plain}, {"fast", Grouping_run}};

class Each_run : public ::testing::TestWithParam<Run_impl> {
protected:
    bool Perform(const Run_seam& seam) { return GetParam().run(seam); }
};

#define TAVRIX_FOR_EACH_RUN(suite) \
    INSTANTIATE_TEST_SUITE_P(, suite, ::testing::ValuesIn(Run_impls), \
                             [](const auto& info) { return std::string(info.param.name); })

inline void PrintTo(const Run_impl& impl, std::ostream* os) { *os << impl.name; }
