/*
 * Turns the caller's array of Variants into a Sheet_settings in one pass over the positions. Each
 * position is tested for empty, then for its kind, then for its range. A setting that fails keeps
 * its default and adds a line to the errors, and the loop goes on, so one call reports every wrong
 * setting. Only a missing or unsuitable array ends the read early.
 */
#include "schedule/sheet/Sheet_settings.h"

#include "schedule/sheet/Sheet_cells.h"

namespace {

// Indexed by position, so the order must follow the array's: position 1 is reported as "setting 1
// (budget)".
const char* const Setting_names[Sheet_settings_count] = {"rounds", "budget", "groups", "seat names", "roster's first row",
                                                         "history's first row"};

// A whole number from a numeric variant; false for any other kind.
bool Whole_number(const VARIANT& v, int64_t* out)
{
    double d = 0;
    switch (v.vt) {
    case VT_I2: d = v.iVal; break;
    case VT_I4: d = v.lVal; break;
    case VT_UI1: d = v.bVal; break;
    case VT_R4: d = double(v.fltVal); break;
    case VT_R8: d = v.dblVal; break;
    default: return false;
    }
    // The range test comes first because converting a double too large for int64_t is undefined;
    // written as a negation, it also turns away NaN. 2.5 fails the second half, since 2.5 != 2.0.
    if (!(d > -1e9 && d < 1e9) || d != double(int64_t(d))) return false;
    *out = int64_t(d);
    return true;
}

}  // namespace

bool Read_sheet_settings(SAFEARRAY* const* ref, Sheet_settings* s, std::vector<std::string>* errors)
{
    *s = Sheet_settings{};
    // The struct starts the budget at 0, which is itself a legal value, so the default for an
    // empty setting is put in here.
    s->budget_ms = Sheet_budget_default_ms;
    const SAFEARRAY* sa = ref ? *ref : nullptr;
    if (sa == nullptr) {
        errors->push_back("the settings were not given: at least the number of rounds is needed");
        return false;
    }
    if (sa->cDims != 1 || sa->cbElements != sizeof(VARIANT) ||
        (sa->fFeatures & (FADF_RECORD | FADF_HAVEIID | FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH)) != 0 ||
        (sa->rgsabound[0].cElements != 0 && sa->pvData == nullptr)) {
        errors->push_back("the settings are not a list of Variants (as Array(rounds, budget, ...) makes)");
        return false;
    }
    const size_t given = sa->rgsabound[0].cElements;
    const size_t before = errors->size();
    for (int32_t k = 0; k < Sheet_settings_count; ++k) {
        VARIANT v;
        VariantInit(&v);
        // A plain byte copy: a string still belongs to the array, so v must not be cleared. Past
        // the array's end v stays VT_EMPTY from VariantInit.
        if (size_t(k) < given)
            __builtin_memcpy(&v, static_cast<const unsigned char*>(sa->pvData) + size_t(k) * sizeof(VARIANT), sizeof v);
        // An argument left out in VBA arrives as DISP_E_PARAMNOTFOUND. SysStringLen gives 0 for a
        // null BSTR too, so the text copy below never reads from null.
        const bool empty = v.vt == VT_EMPTY || (v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND) ||
                           (v.vt == VT_BSTR && SysStringLen(v.bstrVal) == 0);
        const std::string what = std::string("setting ") + std::to_string(k) + " (" + Setting_names[k] + ")";
        if (k == 2 || k == 3) {
            if (empty) continue;
            if (v.vt != VT_BSTR) {
                errors->push_back(what + " is not a text");
                continue;
            }
            const uint32_t units = SysStringLen(v.bstrVal);
            if (units > Sheet_setting_max_units) {
                errors->push_back(what + " holds " + std::to_string(units) + " characters; at most " +
                                  std::to_string(Sheet_setting_max_units) + " are read");
                continue;
            }
            std::vector<uint16_t> u(units);
            __builtin_memcpy(u.data(), v.bstrVal, 2 * size_t(units));
            (k == 2 ? s->groups : s->seat_names) = Utf8_of(u.data(), units);
            continue;
        }
        if (empty) {
            if (k == 0) errors->push_back(what + " is missing: say how many rounds to draw");
            continue;
        }
        int64_t n = 0;
        if (!Whole_number(v, &n)) {
            errors->push_back(what + " is not a whole number");
            continue;
        }
        switch (k) {
        case 0:
            if (n < 1 || n > 64) errors->push_back(what + " is " + std::to_string(n) + "; it must be 1 to 64");
            else s->rounds = int32_t(n);
            break;
        case 1:
            if (n < 0 || n > Sheet_budget_max_ms)
                errors->push_back(what + " is " + std::to_string(n) + " ms; it must be 0 to " +
                                  std::to_string(Sheet_budget_max_ms) + " (ten minutes)");
            else s->budget_ms = int32_t(n);
            break;
        // Positions 4 and 5; the texts at 2 and 3 never get this far.
        default:
            if (n < 1 || n > 1048576) errors->push_back(what + " is " + std::to_string(n) + "; a sheet's rows are 1 to 1048576");
            else (k == 4 ? s->roster_row : s->history_row) = int32_t(n);
            break;
        }
    }
    // The caller's list may already hold lines, so only its growth counts as failure.
    return errors->size() == before;
}
