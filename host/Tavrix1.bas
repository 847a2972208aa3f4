Attribute VB_Name = "Tavrix1"
' Tavrix1 for VBA: draws lots to divide up to 200 participants into up to 50
' groups of four or three places.  Import this module (File > Import File),
' keep the win64 and win32 folders of the zip beside the workbook, and:
'
'     ' A sheet whose table has the columns name, club, group, avoid:
'     Tavrix1_DrawSheet Worksheets("Roster").Range("A1"), 3   ' three rounds
'
' writes the schedule to a new sheet, and each player's table and seat per
' round to another.  Underneath, at the level of the arrays:
'
'     Dim roster() As Integer, dame() As Integer, result() As Integer
'     Tavrix1_NewInputs roster, dame
'     roster(Tavrix1_MarkIndex(1)) = 1             ' participant 1 by lot
'     roster(Tavrix1_MarkIndex(2)) = 10 * 3        ' participant 2 pinned to group 3
'     roster(Tavrix1_MarkIndex(3)) = 1             ' participant 3 by lot
'     Tavrix1_KeepApart roster, dame, 1, 3         ' 1 and 3 never in one group
'     roster(TAVRIX1_TRY_HUNDREDS) = 100
'     roster(TAVRIX1_SEAT_TOTAL) = 3
'     roster(TAVRIX1_FOUR_GROUPS) = 3
'     roster(TAVRIX1_GROUP_COUNT) = 3
'     If Not Tavrix1_Load() Then Exit Sub          ' says why when it cannot
'     If Tavrix1_Draw(roster, dame, result) Then
'         Debug.Print result(TAVRIX1_STATUS)         ' 77: everybody seated
'         Debug.Print result(Tavrix1_SeatIndex(3, 1)) ' first seat of group 3
'     End If
'
' Whole schedules come from Tavrix1_rounds.dll, which ships beside it and
' which Tavrix1_Load loads too: with the roster and dame lists as above,
'
'     Dim history() As Integer, schedule() As Integer, n As Long
'     Tavrix1_NewHistory history, 1                ' one round played so far:
'     history(Tavrix1_HistoryIndex(1, 1)) = 2      ' participant 1 was in group 2,
'     history(Tavrix1_HistoryIndex(1, 1) + 1) = 3  ' in seat 3
'     If Tavrix1_DrawRounds(roster, dame, history, 5, 2000, schedule) Then
'         Debug.Print schedule(TAVRIX1_ROUNDS_STATUS)        ' 77: no pair meets twice
'         n = Tavrix1_RoundIndex(1, 2)                        ' participant 2, first new round:
'         Debug.Print schedule(n), schedule(n + 1)            ' group and seat
'     End If
'
' The input arrays run from subscript 1, so subscript k is position k - 1 of
' the layouts in Tavrix1.h and Tavrix1_rounds.h; the constants below are
' subscripts.  The result arrays run from 0, so their subscripts are their
' positions.
'
' A single draw looks only at the list of the person it is placing, against
' those already seated (pins first, then the others in roster order): an
' entry on the earlier-placed person's list keeps nobody apart.
' Tavrix1_KeepApart puts each entry on the list that counts.  A schedule of
' rounds reads every entry both ways.
'
' Excel waits while a draw runs: Tavrix1_DrawRounds and Tavrix1_DrawSheet
' for up to their budget, a single draw for well under a second.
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

' ---- Schedules: history(1 To 1 + 400 * H) -----------------------------------
Public Const TAVRIX1_HISTORY_ROUNDS As Long = 1          ' H, the rounds already played (0..63)
Public Const TAVRIX1_HISTORY_ROUND_SIZE As Long = 400    ' group and seat of 200 participants
Public Const TAVRIX1_ROUNDS_MAX As Long = 64             ' rounds played and drawn together

' ---- Schedules: the result, rounds(0 To 8 + 400 * rounds - 1) ----------------
Public Const TAVRIX1_ROUNDS_HEADER As Long = 8
Public Const TAVRIX1_ROUNDS_STATUS As Long = 0
Public Const TAVRIX1_ROUNDS_DRAWN As Long = 1
Public Const TAVRIX1_ROUNDS_REPEAT_MEETINGS As Long = 2  ' a pair that met k times counts k - 1
Public Const TAVRIX1_ROUNDS_MOST_MET As Long = 3         ' the most times any pair met
Public Const TAVRIX1_ROUNDS_CONSECUTIVE As Long = 4      ' repeats in consecutive rounds
Public Const TAVRIX1_ROUNDS_SEAT_SPREAD As Long = 5      ' most - fewest times anyone had one seat
Public Const TAVRIX1_ROUNDS_UNSEATED_ROUND As Long = 6   ' the round that could not be seated, or 0

Public Const TAVRIX1_ROUNDS_NO_REPEAT As Integer = 77
Public Const TAVRIX1_ROUNDS_REPEATS As Integer = 88
Public Const TAVRIX1_ROUNDS_UNSEATED As Integer = 55

' ---- Schedules from a sheet: the statuses of Taisen_hyo_sheet ----------------
Public Const TAVRIX1_SHEET_NO_REPEAT As Long = 77
Public Const TAVRIX1_SHEET_REPEATS As Long = 88
Public Const TAVRIX1_SHEET_UNSEATED As Long = 55
Public Const TAVRIX1_SHEET_REFUSED As Long = 1
Public Const TAVRIX1_SHEET_FAILED As Long = 2
Public Const TAVRIX1_SHEET_CANNOT_SEAT As Long = 3
Public Const TAVRIX1_SHEET_BUDGET_MS As Long = 10000   ' the default budget of Tavrix1_DrawSheet

' ---- Declarations ------------------------------------------------------------
' An array passed ByRef to a Declare'd routine arrives as the address of the
' array's descriptor pointer, which is what Sanka and Dame_hyo take.
#If VBA7 Then
Private Declare PtrSafe Function Taisen_hyo_ex Lib "Tavrix1_rounds.dll" _
    (ByRef roster() As Integer, ByRef dame() As Integer, ByRef history() As Integer, _
     ByRef settings() As Long) As LongPtr
Private Declare PtrSafe Sub Sanka Lib "Tavrix1.dll" (ByRef roster() As Integer)
Private Declare PtrSafe Sub Dame_hyo Lib "Tavrix1.dll" (ByRef dame() As Integer)
Private Declare PtrSafe Function Anser Lib "Tavrix1.dll" () As LongPtr
Private Declare PtrSafe Function Taisen_hyo Lib "Tavrix1_rounds.dll" _
    (ByRef roster() As Integer, ByRef dame() As Integer, ByRef history() As Integer, _
     ByVal rounds As Long, ByVal budgetMs As Long) As LongPtr
Private Declare PtrSafe Function Taisen_hyo_sheet Lib "Tavrix1_rounds.dll" _
    (ByRef roster() As Variant, ByRef history() As Variant, ByRef settings() As Variant, _
     ByRef messages() As Variant, ByRef status As Long) As LongPtr
Private Declare PtrSafe Function LoadLibraryW Lib "kernel32" (ByVal path As LongPtr) As LongPtr
Private Declare PtrSafe Function FormatMessageW Lib "kernel32" _
    (ByVal flags As Long, ByVal source As LongPtr, ByVal code As Long, ByVal language As Long, _
     ByVal buffer As LongPtr, ByVal size As Long, ByVal arguments As LongPtr) As Long
Private Declare PtrSafe Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" _
    (ByRef destination As Any, ByRef source As Any, ByVal length As LongPtr)
Private Declare PtrSafe Function VarPtrArray Lib "VBE7" Alias "VarPtr" (ByRef arr() As Any) As LongPtr
#Else
Private Declare Function Taisen_hyo_ex Lib "Tavrix1_rounds.dll" _
    (ByRef roster() As Integer, ByRef dame() As Integer, ByRef history() As Integer, _
     ByRef settings() As Long) As Long
Private Declare Sub Sanka Lib "Tavrix1.dll" (ByRef roster() As Integer)
Private Declare Sub Dame_hyo Lib "Tavrix1.dll" (ByRef dame() As Integer)
Private Declare Function Anser Lib "Tavrix1.dll" () As Long
Private Declare Function Taisen_hyo Lib "Tavrix1_rounds.dll" _
    (ByRef roster() As Integer, ByRef dame() As Integer, ByRef history() As Integer, _
     ByVal rounds As Long, ByVal budgetMs As Long) As Long
Private Declare Function Taisen_hyo_sheet Lib "Tavrix1_rounds.dll" _
    (ByRef roster() As Variant, ByRef history() As Variant, ByRef settings() As Variant, _
     ByRef messages() As Variant, ByRef status As Long) As Long
Private Declare Function LoadLibraryW Lib "kernel32" (ByVal path As Long) As Long
Private Declare Function FormatMessageW Lib "kernel32" _
    (ByVal flags As Long, ByVal source As Long, ByVal code As Long, ByVal language As Long, _
     ByVal buffer As Long, ByVal size As Long, ByVal arguments As Long) As Long
Private Declare Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" _
    (ByRef destination As Any, ByRef source As Any, ByVal length As Long)
Private Declare Function VarPtrArray Lib "msvbvm60.dll" Alias "VarPtr" (ByRef arr() As Any) As Long
#End If

' Why the last Tavrix1_Load failed: the path tried and the system's error.
Public Tavrix1_LoadError As String
Private tavrix1Loaded As Boolean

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

' Subscript of participant n's group in played round h of history(); the
' seat follows at the next subscript.
Public Function Tavrix1_HistoryIndex(ByVal h As Long, ByVal n As Long) As Long
    Tavrix1_HistoryIndex = TAVRIX1_HISTORY_ROUND_SIZE * (h - 1) + 2 * (n - 1) + 2
End Function

' Subscript of participant n's group in drawn round r of a result of
' Tavrix1_DrawRounds; the seat follows at the next subscript.
Public Function Tavrix1_RoundIndex(ByVal r As Long, ByVal n As Long) As Long
    Tavrix1_RoundIndex = TAVRIX1_ROUNDS_HEADER + TAVRIX1_HISTORY_ROUND_SIZE * (r - 1) + 2 * (n - 1)
End Function

' An empty history of `played` rounds (nobody took part yet), H set.
Public Sub Tavrix1_NewHistory(ByRef history() As Integer, ByVal played As Long)
    ReDim history(1 To 1 + TAVRIX1_HISTORY_ROUND_SIZE * played)
    history(TAVRIX1_HISTORY_ROUNDS) = played
End Sub

' Loads both DLLs of this host's width from folder\win64 or folder\win32, as
' the distribution lays them out; without a folder, from beside the workbook
' (its local copy, for a workbook that OneDrive syncs).  Once they are
' loaded, the Declares above bind to them by their names.  False if either
' could not be loaded: then Tavrix1_LoadError says why (the path tried and
' the system's error, or that the workbook must be saved first), and a
' message box says so too unless quiet is True.
Public Function Tavrix1_Load(Optional ByVal folder As String = "", _
                             Optional ByVal quiet As Boolean = False) As Boolean
#If Win64 Then
    Const bits As String = "\win64\"
#Else
    Const bits As String = "\win32\"
#End If
    Dim dll As Variant, path As String
    Tavrix1_LoadError = ""
    If Len(folder) = 0 Then
        folder = ThisWorkbook.Path
        If Len(folder) = 0 Then
            Tavrix1_LoadError = "Save the workbook first: Tavrix1 loads its DLLs from the folder " & _
                                "the workbook is saved in (the win64 and win32 folders beside it)."
        Else
            folder = Tavrix1_LocalFolder(folder)
            If Len(folder) = 0 Then Tavrix1_LoadError = "The workbook is at " & ThisWorkbook.Path & _
                ", which is not a folder on this computer, and no OneDrive folder synced here holds it: " & _
                "save a copy to a local folder with the win64 and win32 folders beside it."
        End If
    End If
    If Len(Tavrix1_LoadError) = 0 Then
        For Each dll In Array("Tavrix1.dll", "Tavrix1_rounds.dll")
            path = folder & bits & dll
            ' The wide call, so that any folder name loads, whatever the code page.
            If LoadLibraryW(StrPtr(path)) = 0 Then
                Tavrix1_LoadError = Tavrix1_LoadFailure(path, Err.LastDllError)
                Exit For
            End If
        Next
    End If
    tavrix1Loaded = Len(Tavrix1_LoadError) = 0
    If Not tavrix1Loaded And Not quiet Then MsgBox Tavrix1_LoadError, vbExclamation, "Tavrix1"
    Tavrix1_Load = tavrix1Loaded
End Function

' "Could not load PATH: the system's message (error N)", with a hint for
' the errors a user can mend.
Private Function Tavrix1_LoadFailure(ByVal path As String, ByVal code As Long) As String
    Const FORMAT_MESSAGE_FROM_SYSTEM As Long = &H1000
    Const FORMAT_MESSAGE_IGNORE_INSERTS As Long = &H200
    Dim message As String, n As Long
    message = String$(512, vbNullChar)
    n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM Or FORMAT_MESSAGE_IGNORE_INSERTS, 0, code, 0, _
                       StrPtr(message), Len(message), 0)
    message = Left$(message, n)
    Do While Len(message) > 0 And (Right$(message, 1) = vbCr Or Right$(message, 1) = vbLf Or Right$(message, 1) = " ")
        message = Left$(message, Len(message) - 1)
    Loop
    If Len(message) = 0 Then message = "the system gives no message for it"
    Tavrix1_LoadFailure = "Could not load " & path & ": " & message & " (error " & code & ")."
    Select Case code
    Case 2, 3, 126
        Tavrix1_LoadFailure = Tavrix1_LoadFailure & " Put the win64 and win32 folders of the zip " & _
                              "beside the workbook."
    Case 193
#If Win64 Then
        Tavrix1_LoadFailure = Tavrix1_LoadFailure & " The DLL is not of this Office's width: 64-bit."
#Else
        Tavrix1_LoadFailure = Tavrix1_LoadFailure & " The DLL is not of this Office's width: 32-bit."
#End If
    End Select
End Function

' The folder on this computer that holds what `path` names: `path` itself
' when it is a folder here; for an https:// address (a workbook that OneDrive
' syncs) the synced copy's folder, found through the mount points OneDrive
' records in the registry for each library it syncs, else through the
' OneDrive folders of the environment; "" when there is none.
Public Function Tavrix1_LocalFolder(ByVal path As String) As String
    Const HKCU As Long = &H80000001
    Const providers As String = "Software\SyncEngines\Providers\OneDrive"
    Dim url As String, reg As Object, keys As Variant, k As Variant
    Dim urlSpace As String, mount As String, rest As String, cut As Long, home As Variant
    If LCase$(Left$(path, 8)) <> "https://" And LCase$(Left$(path, 7)) <> "http://" Then
        Tavrix1_LocalFolder = path
        Exit Function
    End If
    url = Replace(path, "\", "/")
    If Right$(url, 1) <> "/" Then url = url & "/"
    On Error Resume Next
    Set reg = GetObject("winmgmts:{impersonationLevel=impersonate}!\\.\root\default:StdRegProv")
    If Not reg Is Nothing Then
        If reg.EnumKey(HKCU, providers, keys) = 0 And IsArray(keys) Then
            For Each k In keys
                urlSpace = "": mount = ""
                reg.GetStringValue HKCU, providers & "\" & k, "UrlNamespace", urlSpace
                reg.GetStringValue HKCU, providers & "\" & k, "MountPoint", mount
                If Len(urlSpace) > 0 And Len(mount) > 0 Then
                    If Right$(urlSpace, 1) <> "/" Then urlSpace = urlSpace & "/"
                    If LCase$(Left$(url, Len(urlSpace))) = LCase$(urlSpace) Then
                        Tavrix1_LocalFolder = Tavrix1_Below(mount, Mid$(url, Len(urlSpace) + 1))
                        Exit Function
                    End If
                End If
            Next
        End If
    End If
    On Error GoTo 0
    ' A personal OneDrive: https://d.docs.live.net/ID/REST is in the OneDrive
    ' folder; a work or school one: https://NAME-my.sharepoint.com/personal/
    ' USER/Documents/REST is in the OneDrive folder of the organisation.
    If InStr(1, url, "://d.docs.live.net/", vbTextCompare) > 0 Then
        rest = Mid$(url, InStr(1, url, "://d.docs.live.net/", vbTextCompare) + Len("://d.docs.live.net/"))
        cut = InStr(rest, "/")
        If cut > 0 Then rest = Mid$(rest, cut + 1) Else rest = ""
        For Each home In Array(Environ$("OneDriveConsumer"), Environ$("OneDrive"))
            If Len(home) > 0 Then
                Tavrix1_LocalFolder = Tavrix1_Below(home, rest)
                Exit Function
            End If
        Next
    ElseIf InStr(1, url, "-my.sharepoint.com/personal/", vbTextCompare) > 0 Then
        cut = InStr(1, url, "/Documents/", vbTextCompare)
        If cut > 0 And Len(Environ$("OneDriveCommercial")) > 0 Then
            Tavrix1_LocalFolder = Tavrix1_Below(Environ$("OneDriveCommercial"), Mid$(url, cut + Len("/Documents/")))
        End If
    End If
End Function

' folder\rest, rest's "/" turned into "\" and its %XX escapes (UTF-8) decoded.
Private Function Tavrix1_Below(ByVal folder As String, ByVal rest As String) As String
    Dim out As String, i As Long, b As Long, code As Long, follow As Long
    i = 1
    Do While i <= Len(rest)
        If Mid$(rest, i, 1) = "%" And i + 2 <= Len(rest) And Mid$(rest, i + 1, 2) Like "[0-9A-Fa-f][0-9A-Fa-f]" Then
            b = CLng("&H" & Mid$(rest, i + 1, 2))
            i = i + 3
            ' A character of 2, 3 or 4 bytes continues in further escapes.
            follow = IIf(b >= &HF0, 3, IIf(b >= &HE0, 2, IIf(b >= &HC0, 1, 0)))
            code = IIf(follow = 3, b And 7, IIf(follow = 2, b And 15, IIf(follow = 1, b And 31, b)))
            Do While follow > 0 And Mid$(rest, i, 1) = "%" And i + 2 <= Len(rest)
                code = code * 64 + (CLng("&H" & Mid$(rest, i + 1, 2)) And 63)
                i = i + 3
                follow = follow - 1
            Loop
            If code >= &H10000 Then
                code = code - &H10000
                out = out & ChrW(&HD800& + code \ 1024) & ChrW(&HDC00& + (code And 1023))
            Else
                out = out & ChrW(code)
            End If
        Else
            out = out & Mid$(rest, i, 1)
            i = i + 1
        End If
    Loop
    out = Replace(out, "/", "\")
    If Right$(out, 1) = "\" Then out = Left$(out, Len(out) - 1)
    If Right$(folder, 1) = "\" Then folder = Left$(folder, Len(folder) - 1)
    Tavrix1_Below = folder & IIf(Len(out) > 0, "\" & out, "")
End Function

' Loads roster and dame, draws, and makes result() the library's new result
' array: result(0 To 329), read with TAVRIX1_STATUS, Tavrix1_SeatIndex and
' the field constants.  The members of each group are then seated by lot,
' from seat 1 on, as tavrix-draw seats them: the library itself fills the
' seats in the order it placed people, pins first.  VBA owns that array from
' here on and destroys it like any other (when result goes out of scope, on
' Erase, or on the next Tavrix1_Draw into the same variable).  result must be
' a dynamic array (Dim result() As Integer).  False when the library
' returned no array.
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
    Tavrix1_SeatByLot result
    Tavrix1_Draw = True
End Function

' Shuffles the members of every group of a result into seats 1, 2, ... by
' lot (Fisher-Yates over VBA's generator); empty seats (0) go last.
Public Sub Tavrix1_SeatByLot(ByRef result() As Integer)
    Dim g As Long, s As Long, n As Long, k As Long, row As Long, held As Integer
    Dim members(1 To 4) As Integer
    Randomize
    For g = 1 To 50
        row = TAVRIX1_GROUP_FIELDS * (g - 1)
        n = 0
        For s = 0 To 3
            If result(row + s) <> 0 Then
                n = n + 1
                members(n) = result(row + s)
            End If
        Next
        For s = n To 2 Step -1
            k = Int(Rnd() * s) + 1
            held = members(s): members(s) = members(k): members(k) = held
        Next
        For s = 1 To 4
            If s <= n Then result(row + s - 1) = members(s) Else result(row + s - 1) = 0
        Next
    Next
End Sub

' Keeps participants a and b out of one group in a single draw and in every
' round of a schedule, whoever is placed first: the entry goes on the list
' of whichever of the two a single draw places later (the pinned are placed
' first, then the others in roster order), the only list it looks at.  Set
' the marks first.  False when both are pinned (pins are seated regardless
' of any list), when a or b is not 1..200 or they are the same, or when the
' list that counts is full (18 entries).
Public Function Tavrix1_KeepApart(ByRef roster() As Integer, ByRef dame() As Integer, _
                                  ByVal a As Long, ByVal b As Long) As Boolean
    Dim later As Long, other As Long, pinA As Boolean, pinB As Boolean, e As Long
    If a < 1 Or a > 200 Or b < 1 Or b > 200 Or a = b Then Exit Function
    pinA = roster(Tavrix1_MarkIndex(a)) >= 10
    pinB = roster(Tavrix1_MarkIndex(b)) >= 10
    If pinA And pinB Then Exit Function
    If pinA <> pinB Then
        If pinA Then later = b Else later = a
    ElseIf a > b Then
        later = a
    Else
        later = b
    End If
    If later = a Then other = b Else other = a
    For e = 1 To TAVRIX1_DAME_WIDTH
        If dame(Tavrix1_DameIndex(later, e)) = other Then
            Tavrix1_KeepApart = True
            Exit Function
        End If
    Next
    For e = 1 To TAVRIX1_DAME_WIDTH
        If dame(Tavrix1_DameIndex(later, e)) = 0 Then
            dame(Tavrix1_DameIndex(later, e)) = other
            Tavrix1_KeepApart = True
            Exit Function
        End If
    Next
End Function

' Draws `rounds` rounds after those in history() and makes result() the
' library's new result array: result(0 To 8 + 400 * rounds - 1), read with
' the TAVRIX1_ROUNDS_ constants and Tavrix1_RoundIndex.  The search takes at
' most budgetMs milliseconds (up to ten minutes) and stops sooner once it
' can do no better; the host waits meanwhile.  VBA owns the array from here on,
' as after Tavrix1_Draw.  True when an array came back: its status then says
' whether the rounds could be seated.  False when the library refused the
' arrays or the round count (see Tavrix1_rounds.h) or returned no array.
Public Function Tavrix1_DrawRounds(ByRef roster() As Integer, ByRef dame() As Integer, _
                                   ByRef history() As Integer, ByVal rounds As Long, _
                                   ByVal budgetMs As Long, ByRef result() As Integer) As Boolean
#If VBA7 Then
    Dim p As LongPtr
#Else
    Dim p As Long
#End If
    Erase result
    p = Taisen_hyo(roster, dame, history, rounds, budgetMs)
    If p = 0 Then Exit Function
    CopyMemory ByVal VarPtrArray(result), p, LenB(p)
    Tavrix1_DrawRounds = True
End Function

' ---- From a sheet to a schedule ------------------------------------------------

' Draws `rounds` rounds for the roster on a sheet and writes them out: the
' schedule (round, table, seat, name, club) to a new sheet "Schedule", and a
' new sheet "Players" with a row per player and a column per round holding
' their table and seat.  roster is the table: a list object (Insert >
' Table) or any cell of it, or a cell of a block of cells whose first row
' is the header (name, and optionally club, group, avoid, in any order and
' case), or the block itself.  history, when given, is the table of the
' rounds already played, as a Schedule sheet holds them (several, one below
' the other, will do); the rounds drawn are numbered on from it.  groups
' and seatNames are tavrix-draw's --groups ("10x4,2x3") and --seat-names.
' Excel waits for up to budgetMs milliseconds.  Every message (errors with
' the sheet's row numbers, warnings, the summing up) shows in one message
' box.  True only when everyone is seated in every round.
Public Function Tavrix1_DrawSheet(ByVal roster As Range, ByVal rounds As Long, _
                                  Optional ByVal budgetMs As Long = TAVRIX1_SHEET_BUDGET_MS, _
                                  Optional ByVal groups As String = "", _
                                  Optional ByVal seatNames As String = "", _
                                  Optional ByVal history As Range = Nothing) As Boolean
#If VBA7 Then
    Dim p As LongPtr
#Else
    Dim p As Long
#End If
    Dim table As Range, past As Range, rosterValues() As Variant, played() As Variant
    Dim settings() As Variant, messages() As Variant, schedule() As Variant
    Dim status As Long, historyRow As Long
    If Not tavrix1Loaded Then
        If Not Tavrix1_Load() Then Exit Function
    End If
    Set table = Tavrix1_TableOf(roster)
    If table.Rows.Count < 2 Then
        MsgBox "The roster at " & table.Address(External:=True) & " has no rows below its header: " & _
               "give a cell of a table whose first row holds the column names (name, club, group, avoid).", _
               vbExclamation, "Tavrix1"
        Exit Function
    End If
    rosterValues = table.Value
    historyRow = 1
    If Not history Is Nothing Then
        Set past = Tavrix1_TableOf(history)
        If past.Cells.CountLarge > 1 Then
            played = past.Value
            historyRow = past.Row
        End If
    End If
    settings = Array(rounds, budgetMs, groups, seatNames, table.Row, historyRow)

    Application.StatusBar = "Tavrix1: drawing " & rounds & " round(s), for at most " & _
                            Format$(budgetMs / 1000, "0.0") & " s ..."
    Application.Cursor = xlWait
    p = Taisen_hyo_sheet(rosterValues, played, settings, messages, status)
    Application.Cursor = xlDefault
    Application.StatusBar = False

    If p <> 0 Then
        CopyMemory ByVal VarPtrArray(schedule), p, LenB(p)
        Tavrix1_WriteSchedule schedule, rosterValues, table.Worksheet
    End If
    Tavrix1_Say messages, status
    Tavrix1_DrawSheet = p <> 0 And (status = TAVRIX1_SHEET_NO_REPEAT Or status = TAVRIX1_SHEET_REPEATS)
End Function

' The cells of the table that `where` names: its list object, the block of
' cells around a single cell (its current region), or `where` itself.
Private Function Tavrix1_TableOf(ByVal where As Range) As Range
    If Not where.ListObject Is Nothing Then
        Set Tavrix1_TableOf = where.ListObject.Range
    ElseIf where.Cells.CountLarge = 1 Then
        Set Tavrix1_TableOf = where.CurrentRegion
    Else
        Set Tavrix1_TableOf = where
    End If
End Function

' The two sheets of a schedule, after the roster's sheet.
Private Sub Tavrix1_WriteSchedule(ByRef schedule() As Variant, ByRef rosterValues() As Variant, ByVal after As Worksheet)
    Dim ws As Worksheet, players As Worksheet, grid() As Variant, order As Object
    Dim r As Long, c As Long, first As Long, last As Long, nameColumn As Long, who As String, row As Long

    Set ws = Tavrix1_NewSheet(after, "Schedule")
    ws.Range("A1").Resize(UBound(schedule, 1), UBound(schedule, 2)).Value = schedule
    ws.Rows(1).Font.Bold = True

    ' One row per player, in the roster's order; one column per round.
    first = schedule(2, 1): last = schedule(UBound(schedule, 1), 1)
    Set order = CreateObject("Scripting.Dictionary")
    For c = LBound(rosterValues, 2) To UBound(rosterValues, 2)
        If LCase$(Trim$(CStr(Tavrix1_Text(rosterValues(LBound(rosterValues, 1), c))))) = "name" Then nameColumn = c
    Next
    If nameColumn > 0 Then
        For r = LBound(rosterValues, 1) + 1 To UBound(rosterValues, 1)
            who = Trim$(CStr(Tavrix1_Text(rosterValues(r, nameColumn))))
            If Len(who) > 0 And Not order.Exists(who) Then order.Add who, order.Count + 2
        Next
    End If
    For r = 2 To UBound(schedule, 1)
        If Not order.Exists(schedule(r, 4)) Then order.Add schedule(r, 4), order.Count + 2
    Next
    ReDim grid(1 To order.Count + 1, 1 To last - first + 2)
    grid(1, 1) = "name"
    For c = first To last
        grid(1, c - first + 2) = "round " & c
    Next
    For r = 2 To UBound(schedule, 1)
        row = order(schedule(r, 4))
        grid(row, 1) = schedule(r, 4)
        grid(row, schedule(r, 1) - first + 2) = "table " & schedule(r, 2) & ", " & _
            IIf(VarType(schedule(r, 3)) = vbString, schedule(r, 3), "seat " & schedule(r, 3))
    Next
    Set players = Tavrix1_NewSheet(ws, "Players")
    players.Range("A1").Resize(UBound(grid, 1), UBound(grid, 2)).Value = grid
    players.Rows(1).Font.Bold = True
    players.Columns.AutoFit
    ws.Columns.AutoFit
    ws.Activate
End Sub

' An error value as text, anything else as it is.
Private Function Tavrix1_Text(ByVal v As Variant) As Variant
    If IsError(v) Then Tavrix1_Text = "" Else Tavrix1_Text = v
End Function

' A new sheet after `after`, named base, or "base 2", "base 3", ... when taken.
Private Function Tavrix1_NewSheet(ByVal after As Worksheet, ByVal base As String) As Worksheet
    Dim title As String, n As Long, taken As Object, ws As Worksheet
    title = base
    n = 1
    Do
        Set taken = Nothing
        On Error Resume Next
        Set taken = after.Parent.Sheets(title)
        On Error GoTo 0
        If taken Is Nothing Then Exit Do
        n = n + 1
        title = base & " " & n
    Loop
    Set ws = after.Parent.Worksheets.Add(After:=after)
    ws.Name = title
    Set Tavrix1_NewSheet = ws
End Function

' Every message in one box: errors and warnings with their rows, then the
' summing up; cut short where a box cannot hold more.
Private Sub Tavrix1_Say(ByRef messages() As Variant, ByVal status As Long)
    Dim text As String, k As Long, shown As Long, icon As Long
    On Error Resume Next
    shown = UBound(messages) - LBound(messages) + 1
    On Error GoTo 0
    For k = 0 To shown - 1
        If Len(text) + Len(messages(k)) > 900 Then
            text = text & vbLf & "... and " & (shown - k) & " more"
            Exit For
        End If
        text = text & IIf(k > 0, vbLf, "") & messages(k)
    Next
    If Len(text) = 0 Then text = "Tavrix1 returned no message (status " & status & ")."
    If status = TAVRIX1_SHEET_NO_REPEAT Or status = TAVRIX1_SHEET_REPEATS Then icon = vbInformation Else icon = vbExclamation
    MsgBox text, icon, "Tavrix1"
End Sub

' ---- Rounds by standings and a final ---------------------------------------
' One round seated by standings through Taisen_hyo_ex: each group holds
' neighbours in the standings, group 1 the leaders, and pairs who met in the
' history are kept apart first.  With roster, dame and history as for
' Tavrix1_DrawRounds and points(1 To n), participant k's points at points(k):
'
'     Dim ranks() As Long, settings() As Long, round() As Integer, n As Long
'     Tavrix1_RanksByPoints roster, points, ranks   ' higher first, ties by lot
'     Tavrix1_StandingsSettings ranks, 2000, settings
'     If Tavrix1_DrawByStandings(roster, dame, history, settings, round) Then
'         Debug.Print round(15)                     ' over groups: highest minus lowest rank
'         n = Tavrix1_StandingsIndex(2)             ' participant 2: group, then seat
'         Debug.Print round(n), round(n + 1)
'     End If
'
' A final instead: Tavrix1_FinalMarks roster, ranks pins the top four to
' group 1, the next four to group 2 and so on (then the groups of three),
' and Tavrix1_DrawRounds with an empty dame() and one round seats them.

' ranks(k) for each participant k of points(): 1 the leader, by points,
' higher first, ties by lot; 0 for those absent from the roster.
Public Sub Tavrix1_RanksByPoints(ByRef roster() As Integer, ByRef points() As Double, ByRef ranks() As Long)
    Dim i As Long, j As Long, above As Long, tie() As Single
    ReDim ranks(LBound(points) To UBound(points))
    ReDim tie(LBound(points) To UBound(points))
    Randomize
    For i = LBound(points) To UBound(points)
        tie(i) = Rnd
    Next i
    For i = LBound(points) To UBound(points)
        If roster(Tavrix1_MarkIndex(i)) > 0 Then
            above = 0
            For j = LBound(points) To UBound(points)
                If roster(Tavrix1_MarkIndex(j)) > 0 And j <> i Then
                    If points(j) > points(i) Or (points(j) = points(i) And _
                        (tie(j) < tie(i) Or (tie(j) = tie(i) And j < i))) Then above = above + 1
                End If
            Next j
            ranks(i) = above + 1
        End If
    Next i
End Sub

' settings(0 To 215) for Taisen_hyo_ex: one round by standings within
' budgetMs milliseconds, no pair entries (the past is the history's rounds),
' and participant k's rank at position 15 + k.  ranks() from subscript 1.
Public Sub Tavrix1_StandingsSettings(ByRef ranks() As Long, ByVal budgetMs As Long, ByRef settings() As Long)
    Dim k As Long
    ReDim settings(0 To 215)
    settings(0) = 1                               ' one round
    settings(1) = budgetMs
    settings(4) = 2                               ' by standings
    For k = 1 To 200
        If k >= LBound(ranks) And k <= UBound(ranks) Then settings(15 + k) = ranks(k)
    Next k
End Sub

' Subscript of participant n's group in the round of Tavrix1_DrawByStandings;
' the seat follows at the next subscript.
Public Function Tavrix1_StandingsIndex(ByVal n As Long) As Long
    Tavrix1_StandingsIndex = 16 + 2 * (n - 1)
End Function

' Draws one round with the settings of Tavrix1_StandingsSettings and makes
' result() the library's new array: result(0 To 415), a header of 16
' (result(15) the sum over groups of the highest minus the lowest rank),
' then the round.  VBA owns the array from here on, as after Tavrix1_Draw.
' False when the library refused the arrays (see Tavrix1_rounds.h).
Public Function Tavrix1_DrawByStandings(ByRef roster() As Integer, ByRef dame() As Integer, _
                                        ByRef history() As Integer, ByRef settings() As Long, _
                                        ByRef result() As Integer) As Boolean
#If VBA7 Then
    Dim p As LongPtr
#Else
    Dim p As Long
#End If
    Erase result
    p = Taisen_hyo_ex(roster, dame, history, settings)
    If p = 0 Then Exit Function
    CopyMemory ByVal VarPtrArray(result), p, LenB(p)
    Tavrix1_DrawByStandings = True
End Function

' Pins every ranked participant for a final: ranks 1..4 to group 1, 5..8
' to group 2, and so on through the groups of four, then three a group
' through the groups of three.  Pins the roster had are replaced.
Public Sub Tavrix1_FinalMarks(ByRef roster() As Integer, ByRef ranks() As Long)
    Dim n As Long, k As Long, fours As Long
    fours = roster(TAVRIX1_FOUR_GROUPS)
    For n = LBound(ranks) To UBound(ranks)
        k = ranks(n)
        If k > 0 And roster(Tavrix1_MarkIndex(n)) > 0 Then
            If k <= 4 * fours Then
                roster(Tavrix1_MarkIndex(n)) = 10 * ((k - 1) \ 4 + 1)
            Else
                roster(Tavrix1_MarkIndex(n)) = 10 * (fours + (k - 4 * fours - 1) \ 3 + 1)
            End If
        End If
    Next n
End Sub
