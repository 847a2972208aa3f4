// In the 32-bit build Taisen_hyo, Taisen_hyo_ex and Taisen_hyo_progress
// are stdcall: they remove their five, four and two arguments and keep the
// callee-saved registers.  As Stdcall_test does for the three exports of
// Tavrix1.dll, the probe calls each with known values in EBX, ESI, EDI and
// EBP and compares ESP and those registers before and after.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/host/Rounds_fixture.h"
#include "tests/host/Sheet_fixture.h"

extern "C" {
// Pushes args[count-1] .. args[0] and calls fn.  Returns a bit set: 1 ESP
// moved, 2 EBX, 4 ESI, 8 EDI changed.  Stores fn's EAX in *result.  cdecl.
uint32_t Probe_stdcall(void* fn, const uint32_t* args, uint32_t count, void** result);
}

asm(R"(
    .text
    .globl _Probe_stdcall
_Probe_stdcall:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 20(%esp), %eax
    movl 24(%esp), %edx
    movl 28(%esp), %ecx
    movl %esp, %ebp
    movl $0x5eb05eb0, %ebx
    movl $0x51515151, %esi
    movl $0xd1d1d1d1, %edi
1:  testl %ecx, %ecx
    jz 6f
    decl %ecx
    pushl (%edx,%ecx,4)
    jmp 1b
6:  call *%eax
    movl 32(%ebp), %ecx
    movl %eax, (%ecx)
    xorl %eax, %eax
    cmpl %ebp, %esp
    je 2f
    orl $1, %eax
2:  cmpl $0x5eb05eb0, %ebx
    je 3f
    orl $2, %eax
3:  cmpl $0x51515151, %esi
    je 4f
    orl $4, %eax
4:  cmpl $0xd1d1d1d1, %edi
    je 5f
    orl $8, %eax
5:  movl %ebp, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret
)");

namespace {

TEST_F(Rounds_host, TaisenHyoIsStdcallAndKeepsCalleeSavedRegisters)
{
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(4).lot_range(1, 4);
    SAFEARRAY* roster = Make_host_array(s.roster, 207);
    SAFEARRAY* dame = Make_host_array(s.dame, 3601);
    SAFEARRAY* history = Make_host_array(History(0));
    // Three rounds: a result of 8 + 1200 elements, which only the fourth
    // argument can have asked for.
    const uint32_t args[5] = {uint32_t(reinterpret_cast<uintptr_t>(&roster)),
                              uint32_t(reinterpret_cast<uintptr_t>(&dame)),
                              uint32_t(reinterpret_cast<uintptr_t>(&history)), 3, 0};
    void* result = nullptr;
    EXPECT_EQ(Probe_stdcall(reinterpret_cast<void*>(lib.Taisen_hyo), args, 5, &result), 0u);
    ASSERT_NE(result, nullptr) << "the pointer comes back in EAX";
    EXPECT_EQ(static_cast<SAFEARRAY*>(result)->rgsabound[0].cElements, 1208u);
    SafeArrayDestroy(static_cast<SAFEARRAY*>(result));
    // A refused call removes its arguments too.
    const uint32_t refused[5] = {0, 0, 0, 0, 0};
    result = reinterpret_cast<void*>(1);
    EXPECT_EQ(Probe_stdcall(reinterpret_cast<void*>(lib.Taisen_hyo), refused, 5, &result), 0u);
    EXPECT_EQ(result, nullptr);
    SafeArrayDestroy(roster);
    SafeArrayDestroy(dame);
    SafeArrayDestroy(history);
}

TEST_F(Rounds_host, TaisenHyoExIsStdcallAndKeepsCalleeSavedRegisters)
{
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(4).lot_range(1, 4);
    SAFEARRAY* roster = Make_host_array(s.roster, 207);
    SAFEARRAY* dame = Make_host_array(s.dame, 3601);
    SAFEARRAY* history = Make_host_array(History(0));
    SAFEARRAY* settings = Make_host_array_i4({3, 0});
    // Three rounds, which only the fourth argument can have asked for.
    const uint32_t args[4] = {uint32_t(reinterpret_cast<uintptr_t>(&roster)),
                              uint32_t(reinterpret_cast<uintptr_t>(&dame)),
                              uint32_t(reinterpret_cast<uintptr_t>(&history)),
                              uint32_t(reinterpret_cast<uintptr_t>(&settings))};
    void* result = nullptr;
    EXPECT_EQ(Probe_stdcall(reinterpret_cast<void*>(lib.Taisen_hyo_ex), args, 4, &result), 0u);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(static_cast<SAFEARRAY*>(result)->rgsabound[0].cElements, 1216u);
    SafeArrayDestroy(static_cast<SAFEARRAY*>(result));
    const uint32_t refused[4] = {0, 0, 0, 0};
    result = reinterpret_cast<void*>(1);
    EXPECT_EQ(Probe_stdcall(reinterpret_cast<void*>(lib.Taisen_hyo_ex), refused, 4, &result), 0u);
    EXPECT_EQ(result, nullptr);
    for (SAFEARRAY* sa : {roster, dame, history, settings}) SafeArrayDestroy(sa);
}

TEST_F(Rounds_host, TaisenHyoProgressIsStdcallAndKeepsCalleeSavedRegisters)
{
    const auto progress = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(lib.handle), "Taisen_hyo_progress"));
    ASSERT_NE(progress, nullptr);
    int32_t figures[6] = {-1, -1, -1, -1, -1, -1};
    const struct {
        uint32_t buffer, count, written;
    } cases[] = {{uint32_t(reinterpret_cast<uintptr_t>(figures)), 6, 6},
                 {uint32_t(reinterpret_cast<uintptr_t>(figures)), 2, 2},
                 {0, 6, 0}};
    for (const auto& c : cases) {
        const uint32_t args[2] = {c.buffer, c.count};
        void* result = reinterpret_cast<void*>(uintptr_t(99));
        EXPECT_EQ(Probe_stdcall(progress, args, 2, &result), 0u) << c.count;
        EXPECT_EQ(uint32_t(reinterpret_cast<uintptr_t>(result)), c.written) << "the count comes back in EAX";
    }
    EXPECT_EQ(figures[TAVRIX1_PROGRESS_RUNNING], 0);
}

// Taisen_hyo_sheet takes five arguments, and is stdcall too.
TEST_F(Rounds_host, TaisenHyoSheetIsStdcallAndKeepsCalleeSavedRegisters)
{
    const Taisen_hyo_sheet_fn sheet = Bind_sheet_export(lib.handle);
    ASSERT_NE(sheet, nullptr);
    SAFEARRAY* roster = Make_range({{"name"}, {"Ann"}, {"Bob"}, {"Cy"}, {"Di"}});
    SAFEARRAY* settings = Make_list({Cell::Long(2), Cell::Long(0)});
    SAFEARRAY* messages = nullptr;
    int32_t status = 0;
    const uint32_t args[5] = {uint32_t(reinterpret_cast<uintptr_t>(&roster)), 0,
                              uint32_t(reinterpret_cast<uintptr_t>(&settings)),
                              uint32_t(reinterpret_cast<uintptr_t>(&messages)), uint32_t(reinterpret_cast<uintptr_t>(&status))};
    void* result = nullptr;
    EXPECT_EQ(Probe_stdcall(reinterpret_cast<void*>(sheet), args, 5, &result), 0u);
    ASSERT_NE(result, nullptr) << "the pointer comes back in EAX";
    // Two rounds of four: the rounds, the third argument, made the rows.
    const Sheet_outcome o = Take_outcome(static_cast<SAFEARRAY*>(result), messages, status);
    EXPECT_EQ(o.table.size(), 1u + 2 * 4);
    EXPECT_EQ(o.status, TAVRIX1_SHEET_REPEATS);
    SafeArrayDestroy(roster);
    SafeArrayDestroy(settings);
}

}  // namespace
