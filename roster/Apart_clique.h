// People who must all be kept apart from one another: a clique of the
// graph whose edges join two people who may not share a group.  A clique
// of k people needs k groups; more of them than the groups is a roster no
// draw can seat.  The search is exact (branch and bound with a colouring
// bound, as in Tomita's MCQ) within a cap on the nodes it visits, and
// otherwise reports the largest clique it found, which is still a true
// clique: a refusal is never wrong, only a bound missed beyond the cap.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The vertices of a graph of up to 256, as bits.
using Vertex_set = std::array<uint64_t, 4>;
constexpr int Max_clique_vertices = 256;

struct Clique_found {
    std::vector<int> members;  // ascending vertex numbers
    bool exact = true;         // false: the node cap ended the search first
};

// The largest clique of the graph (adjacent[v] the neighbours of v, no v
// its own), or the first one found with `enough` members.  Visits at most
// `node_cap` nodes of the search.
Clique_found Largest_clique(const std::vector<Vertex_set>& adjacent, int enough, long node_cap);
