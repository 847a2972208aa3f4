// A freshly loaded library for each test, and arrays a host would pass.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/Library.h"
#include "tests/support/Roster_spec.h"

class Host : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        ASSERT_TRUE(Load_library(&lib, &why)) << why;
    }
    void TearDown() override { Unload_library(&lib); }

    void Load(SAFEARRAY* roster, SAFEARRAY* dame)
    {
        if (roster) lib.Sanka(&roster);
        if (dame) lib.Dame_hyo(&dame);
    }
    // Loads a roster through both exports, with arrays made by the platform.
    void Load(const Roster_spec& given)
    {
        SAFEARRAY* roster = Make_host_array(given.roster, 207);
        SAFEARRAY* dame = Make_host_array(given.dame, 3601);
        Load(roster, dame);
        SafeArrayDestroy(roster);
        SafeArrayDestroy(dame);
    }
    // One Anser; the result's elements, after destroying the array.
    std::array<int16_t, 330> Draw()
    {
        SAFEARRAY* result = lib.Anser();
        EXPECT_NE(result, nullptr);
        if (!result) return {};
        const auto elements = Result_elements(result);
        EXPECT_EQ(SafeArrayDestroy(result), S_OK);
        return elements;
    }

    Tavrix_library lib;
};

// A block of `bytes` whose last byte lies right before an inaccessible page,
// so that reading one byte past it faults instead of passing by luck.
struct Guarded_block {
    explicit Guarded_block(size_t bytes);
    ~Guarded_block();
    Guarded_block(const Guarded_block&) = delete;
    Guarded_block& operator=(const Guarded_block&) = delete;
    void* data;  // `bytes` usable bytes
    void* base;
    size_t mapped;
};

// A descriptor made by hand over `data`, as a host's runtime might lay one out.
struct Hand_array {
    // Room for a few bounds after the descriptor's own one.
    SAFEARRAY sa;
    SAFEARRAYBOUND more_bounds[3];
};
Hand_array Hand_vector(void* data, uint32_t elements, uint16_t element_size = 2);
