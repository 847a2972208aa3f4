// Reading a CSV text the way tavrix-draw reads a file.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cli/draw/Csv_reader.h"
#include "cli/draw/Draw_input.h"

inline Draw_input Input_from(const std::string& csv, const char* groups = nullptr)
{
    std::vector<Csv_record> records;
    Csv_error error;
    EXPECT_TRUE(Read_csv(csv, &records, &error)) << error.text;
    Group_layout layout;
    std::string why;
    if (groups) EXPECT_TRUE(Parse_groups(groups, &layout, &why)) << why;
    return Read_participants(records, groups ? &layout : nullptr);
}

inline std::string Errors_of(const Draw_input& in)
{
    std::string s;
    for (const Problem& p : in.errors) s += std::to_string(p.line) + ": " + p.text + "\n";
    return s;
}
