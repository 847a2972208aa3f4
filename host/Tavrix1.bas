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
Private Declare PtrSafe Function LoadLibraryA Lib "kernel32" (ByVal path As String) As LongPtr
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
' the distribution lays them out.  Once they are loaded, the Declares above
' bind to them by their names.  False if either could not be loaded.
Public Function Tavrix1_Load(ByVal folder As String) As Boolean
#If Win64 Then
    Const bits As String = "\win64\"
#Else
    Const bits As String = "\win32\"
#End If
    Tavrix1_Load = LoadLibraryA(folder & bits & "Tavrix1.dll") <> 0
    Tavrix1_Load = (LoadLibraryA(folder & bits & "Tavrix1_rounds.dll") <> 0) And Tavrix1_Load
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
