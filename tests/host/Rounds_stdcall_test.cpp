// In the 32-bit build Taisen_hyo and Taisen_hyo_ex are stdcall: they remove
// their five and four arguments and keep the callee-saved registers.  As Stdcall_test does for the three
// exports of Tavrix1.dll, the probe calls it with known values in EBX, ESI,
// EDI and EBP and compares ESP and those registers before and after.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/host/Rounds_fixture.h"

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

}  // namespace
