// Reading a CSV text the way tavrix-draw reads a file.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/draw/Csv_reader.h"
#include "roster/Roster_input.h"
#include "cli/draw/Tavrix_draw.h"
#include "cli/main/Tavrix_main.h"

// A file's bytes, and a file made of these bytes.
inline std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void Put(const std::filesystem::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// tavrix-draw run in process with these arguments (the program name is put
// in front), its two streams captured.
struct Draw_run {
    int exit_code;
    std::string out, err;
};

inline Draw_run Draw(std::vector<std::string> args)
{
    args.insert(args.begin(), "tavrix-draw");
    std::ostringstream out, err;
    const int rc = Tavrix_draw_main(args, out, err);
    return {rc, out.str(), err.str()};
}

inline Draw_input Input_from(const std::string& csv, const char* groups = nullptr)
{
    std::vector<Csv_record> records;
    Csv_error error;
    EXPECT_TRUE(Read_csv(csv, &records, &error)) << error.text;
    Group_layout layout;
    std::string why;
    if (groups) EXPECT_TRUE(Parse_groups(groups, &layout, &why)) << why;
    return Read_participants({records}, groups ? &layout : nullptr);
}

inline std::string Errors_of(const Draw_input& in)
{
    std::string s;
    for (const Problem& p : in.errors) s += std::to_string(p.line) + ": " + p.text + "\n";
    return s;
}
