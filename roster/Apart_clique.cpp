#include "roster/Apart_clique.h"

#include <algorithm>

namespace {

bool Has(const Vertex_set& s, int v) { return (s[size_t(v) >> 6] >> (v & 63)) & 1u; }
void Add(Vertex_set* s, int v) { (*s)[size_t(v) >> 6] |= uint64_t(1) << (v & 63); }
void Remove(Vertex_set* s, int v) { (*s)[size_t(v) >> 6] &= ~(uint64_t(1) << (v & 63)); }
bool Empty(const Vertex_set& s) { return !(s[0] | s[1] | s[2] | s[3]); }
Vertex_set And(const Vertex_set& a, const Vertex_set& b) { return {a[0] & b[0], a[1] & b[1], a[2] & b[2], a[3] & b[3]}; }
int Count(const Vertex_set& s)
{
    int c = 0;
    for (uint64_t w : s) c += __builtin_popcountll(w);
    return c;
}
int First(const Vertex_set& s)
{
    for (size_t w = 0; w < 4; ++w)
        if (s[w]) return int(w) * 64 + __builtin_ctzll(s[w]);
    return -1;
}

struct Search {
    const std::vector<Vertex_set>& adjacent;
    int enough;
    long nodes_left;
    std::vector<int> current, best;
    bool stopped = false;

    bool Done() const { return stopped || int(best.size()) >= enough; }

    // Invariant on entry: `current` is a clique, and every vertex of
    // `candidates` is adjacent to all of it.  On return, `best` is the
    // largest clique seen so far.
    void Expand(Vertex_set candidates)
    {
        if (--nodes_left < 0) {
            stopped = true;
            return;
        }
        // Colour the candidates greedily: a colour class holds no two
        // neighbours, so a clique among the vertices of colours 1..c has at
        // most c of them.  order[i] gets colour[i], ascending.
        std::vector<int> order, colour;
        Vertex_set uncoloured = candidates;
        for (int c = 1; !Empty(uncoloured); ++c) {
            Vertex_set open = uncoloured;
            for (int v = First(open); v >= 0; v = First(open)) {
                Remove(&open, v);
                Remove(&uncoloured, v);
                open = And(open, Complement(adjacent[size_t(v)]));
                order.push_back(v);
                colour.push_back(c);
            }
        }
        // From the highest colour down: once `current` with every colour
        // left cannot beat `best`, nothing left here can.
        for (size_t i = order.size(); i-- > 0;) {
            if (int(current.size()) + colour[i] <= int(best.size())) return;
            const int v = order[i];
            current.push_back(v);
            const Vertex_set next = And(candidates, adjacent[size_t(v)]);
            if (Empty(next)) {
                if (current.size() > best.size()) best = current;
            } else {
                Expand(next);
            }
            current.pop_back();
            if (Done()) return;
            Remove(&candidates, v);
        }
    }

    static Vertex_set Complement(const Vertex_set& s) { return {~s[0], ~s[1], ~s[2], ~s[3]}; }
};

}  // namespace

Clique_found Largest_clique(const std::vector<Vertex_set>& adjacent, int enough, long node_cap)
{
    const int n = std::min(int(adjacent.size()), Max_clique_vertices);
    Search s{adjacent, enough, node_cap, {}, {}};
    Vertex_set all{};
    for (int v = 0; v < n; ++v) Add(&all, v);
    // A greedy clique first from each vertex, adding the candidate with the
    // most neighbours among the candidates, so that a cap still leaves a
    // good one.
    for (int start = 0; start < n && !s.Done(); ++start) {
        std::vector<int> clique{start};
        Vertex_set open = And(all, adjacent[size_t(start)]);
        while (!Empty(open)) {
            int pick = -1, most = -1;
            for (int v = 0; v < n; ++v) {
                if (!Has(open, v)) continue;
                const int degree = Count(And(open, adjacent[size_t(v)]));
                if (degree > most) {
                    most = degree;
                    pick = v;
                }
            }
            clique.push_back(pick);
            open = And(open, adjacent[size_t(pick)]);
        }
        if (clique.size() > s.best.size()) s.best = clique;
    }
    if (!s.Done()) s.Expand(all);
    std::sort(s.best.begin(), s.best.end());
    return {s.best, !s.stopped};
}
