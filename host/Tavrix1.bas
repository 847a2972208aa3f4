Attribute VB_Name = "Tavrix1"
' Tavrix1 for VBA: draws lots to divide up to 200 participants into up to 50
' groups of four or three places.  Import this module (File > Import File),
' put Tavrix1.dll of your host's width where Tavrix1_Load finds it, and:
'
'     Dim roster() As Integer, dame() As Integer, result() As Integer
'     Tavrix1_NewInputs roster, dame
'     roster(Tavrix1_MarkIndex(1)) = 1             ' participant 1 by lot
'     roster(Tavrix1_MarkIndex(2)) = 10 * 3        ' participant 2 pinned to group 3
'     dame(Tavrix1_DameIndex(1, 1)) = 2            ' 1 must not be grouped with 2
'     roster(TAVRIX1_TRY_HUNDREDS) = 100
'     roster(TAVRIX1_SEAT_TOTAL) = 2
'     roster(TAVRIX1_FOUR_GROUPS) = 3
'     roster(TAVRIX1_GROUP_COUNT) = 3
'     If Not Tavrix1_Load(ThisWorkbook.Path) Then Exit Sub
'     If Tavrix1_Draw(roster, dame, result) Then
'         Debug.Print result(TAVRIX1_STATUS)         ' 77: everybody seated
'         Debug.Print result(Tavrix1_SeatIndex(3, 1)) ' first seat of group 3
'     End If
'
' The input arrays run from subscript 1, so subscript k is position k - 1 of
' the layouts in Tavrix1.h; the constants below are subscripts.  The result
' array runs from 0, so its subscripts are its positions.
Option Explicit

' ---- The roster: roster(1 To 207) --------------------------------------------
Public Const TAVRIX1_ROSTER_SIZE As Long = 207
Public Const TAVRIX1_TRY_HUNDREDS As Long = 202   ' attempt allowance, in hundreds of failed attempts
Public Const TAVRIX1_SEAT_TOTAL As Long = 203     ' how many participants to seat
Public Const TAVRIX1_FOUR_GROUPS As Long = 204    ' groups of four places: groups 1 .. this
Public Const TAVRIX1_THREE_GROUPS As Long = 205   ' above 0: the next groups up to the count have three
Public Const TAVRIX1_GROUP_COUNT As Long = 206    ' the number of groups
' Marks: 0 absent, 1 placed by lot, 10 * g pinned to group g.
Public Const TAVRIX1_BY_LOT As Integer = 1

' ---- The dame lists: dame(1 To 3601) ----------------------------------------
Public Const TAVRIX1_DAME_SIZE As Long = 3601
Public Const TAVRIX1_DAME_WIDTH As Long = 18      ' entries per participant

' ---- The result: result(0 To 329) -------------------------------------------
Public Const TAVRIX1_RESULT_SIZE As Long = 330
Public Const TAVRIX1_GROUP_FIELDS As Long = 6     ' seats 0..3, free places, three-seater flag
Public Const TAVRIX1_FREE_FIELD As Long = 4
Public Const TAVRIX1_THREE_FIELD As Long = 5
Public Const TAVRIX1_STATUS As Long = 301

Public Const TAVRIX1_ALL_SEATED As Integer = 77
Public Const TAVRIX1_ATTEMPTS_SPENT As Integer = 99
Public Const TAVRIX1_TIME_LIMIT As Integer = 6000

' ---- Declarations ------------------------------------------------------------
' An array passed ByRef to a Declare'd routine arrives as the address of the
' array's descriptor pointer, which is what Sanka and Dame_hyo take.
#If VBA7 Then
Private Declare PtrSafe Sub Sanka Lib "Tavrix1.dll" (ByRef roster() As Integer)
Private Declare PtrSafe Sub Dame_hyo Lib "Tavrix1.dll" (ByRef dame() As Integer)
Private Declare PtrSafe Function Anser Lib "Tavrix1.dll" () As LongPtr
Private Declare PtrSafe Function LoadLibraryA Lib "kernel32" (ByVal path As String) As LongPtr
Private Declare PtrSafe Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" _
    (ByRef destination As Any, ByRef source As Any, ByVal length As LongPtr)
Private Declare PtrSafe Function VarPtrArray Lib "VBE7" Alias "VarPtr" (ByRef arr() As Any) As LongPtr
#Else
Private Declare Sub Sanka Lib "Tavrix1.dll" (ByRef roster() As Integer)
Private Declare Sub Dame_hyo Lib "Tavrix1.dll" (ByRef dame() As Integer)
Private Declare Function Anser Lib "Tavrix1.dll" () As Long
Private Declare Function LoadLibraryA Lib "kernel32" (ByVal path As String) As Long
Private Declare Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" _
    (ByRef destination As Any, ByRef source As Any, ByVal length As Long)
Private Declare Function VarPtrArray Lib "msvbvm60.dll" Alias "VarPtr" (ByRef arr() As Any) As Long
#End If

' Subscript of participant n's mark in roster().
Public Function Tavrix1_MarkIndex(ByVal n As Long) As Long
    Tavrix1_MarkIndex = n + 1
End Function

' Subscript of entry e (1..18) of participant n's list in dame().
Public Function Tavrix1_DameIndex(ByVal n As Long, ByVal e As Long) As Long
    Tavrix1_DameIndex = TAVRIX1_DAME_WIDTH * (n - 1) + e + 1
End Function

' Subscript of seat s (1..4) of group g (1..50) in result().
Public Function Tavrix1_SeatIndex(ByVal g As Long, ByVal s As Long) As Long
    Tavrix1_SeatIndex = TAVRIX1_GROUP_FIELDS * (g - 1) + s - 1
End Function

' Empty input arrays of the sizes the library reads.
Public Sub Tavrix1_NewInputs(ByRef roster() As Integer, ByRef dame() As Integer)
    ReDim roster(1 To TAVRIX1_ROSTER_SIZE)
    ReDim dame(1 To TAVRIX1_DAME_SIZE)
End Sub

' Loads the DLL of this host's width from folder\win64 or folder\win32, as
' the distribution lays them out.  Once it is loaded, the Declares above
' bind to it by its name.  False if it could not be loaded.
Public Function Tavrix1_Load(ByVal folder As String) As Boolean
#If Win64 Then
    Tavrix1_Load = LoadLibraryA(folder & "\win64\Tavrix1.dll") <> 0
#Else
    Tavrix1_Load = LoadLibraryA(folder & "\win32\Tavrix1.dll") <> 0
#End If
End Function

' Loads roster and dame, draws, and makes result() the library's new result
' array: result(0 To 329), read with TAVRIX1_STATUS, Tavrix1_SeatIndex and
' the field constants.  VBA owns that array from here on and destroys it
' like any other (when result goes out of scope, on Erase, or on the next
' Tavrix1_Draw into the same variable).  result must be a dynamic array
' (Dim result() As Integer).  False when the library returned no array.
Public Function Tavrix1_Draw(ByRef roster() As Integer, ByRef dame() As Integer, _
                             ByRef result() As Integer) As Boolean
#If VBA7 Then
    Dim p As LongPtr
#Else
    Dim p As Long
#End If
    Erase result
    Sanka roster
    Dame_hyo dame
    p = Anser()
    If p = 0 Then Exit Function
    ' Store the pointer in result's own descriptor slot: result now is that
    ' array, and VBA destroys it exactly once, with the platform's function.
    CopyMemory ByVal VarPtrArray(result), p, LenB(p)
    Tavrix1_Draw = True
End Function
