// In the 32-bit build each export is stdcall: it removes its own argument
// and keeps the callee-saved registers.  The probe calls an export with
// known values in EBX, ESI, EDI and EBP and compares ESP and those
// registers before and after, which no C++ caller could observe.
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/host/Host_fixture.h"

extern "C" {
// Returns a bit set: 1 ESP moved, 2 EBX, 4 ESI, 8 EDI changed.  Stores the
// export's EAX in *result.  cdecl.
uint32_t Probe_stdcall(void* fn, void* arg, int pushes_arg, void** result);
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
    testl %ecx, %ecx
    jz 1f
    pushl %edx
1:  call *%eax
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

TEST_F(Host, ExportsAreStdcallAndKeepCalleeSavedRegisters)
{
    Roster_spec s;
    s.groups(1, 0, 1).seat_total(1).pin(4, 1);
    SAFEARRAY* roster = Make_host_array(s.roster, 207);
    SAFEARRAY* dame = Make_host_array(s.dame, 3601);
    void* unused = nullptr;
    EXPECT_EQ(Probe_stdcall(reinterpret_cast<void*>(lib.Sanka), &roster, 1, &unused), 0u) << "Sanka";
    EXPECT_EQ(Probe_stdcall(reinterpret_cast<void*>(lib.Dame_hyo), &dame, 1, &unused), 0u) << "Dame_hyo";
    void* result = nullptr;
    EXPECT_EQ(Probe_stdcall(reinterpret_cast<void*>(lib.Anser), nullptr, 0, &result), 0u) << "Anser";
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Result_elements(static_cast<SAFEARRAY*>(result))[0], 4) << "the pointer comes back in EAX";
    SafeArrayDestroy(static_cast<SAFEARRAY*>(result));
    SafeArrayDestroy(roster);
    SafeArrayDestroy(dame);
}

}  // namespace
