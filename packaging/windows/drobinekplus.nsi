; The Windows installer of DrobinekPlus, built by packaging/make-windows with makensis:
;   makensis -DVERSION=1.0.0 -DFILES=pliki.nsh -DICON=... -DLICENCE=... -DSIZE_KB=... -DOUTFILE=...
; Polish.  Installs for the current user without administrator rights (into
; %LOCALAPPDATA%\Programs\DrobinekPlus), or for all users (Program Files) when run as
; administrator.  A Start-menu shortcut, an entry in "Programs and Features" and an
; uninstaller that removes every file it installed; the user's saved data
; (%APPDATA%\drobinekplus: settings, results, the children's files) stays unless the
; user asks to remove it.  /S installs and uninstalls silently (keeping the data).
;
; Both meet a running program (its single-instance mutex in this session, or its files
; in use): they ask in Polish to close it and then have it close itself (the event it
; waits on; an older version's window gets WM_CLOSE).  With /S they have it close and go
; on, or, when it does not close, end with exit code 2 having changed nothing.  (The
; uninstaller's own exit code reaches the caller with _?=<folder>, as NSIS does.)
; Installing over an older version first runs that version's uninstaller silently in
; place, which keeps the saved data.
;
; -DSIGN=<command>: the uninstaller and the installer are signed with "<command> <file>"
; as makensis makes them (packaging/make-windows passes its signing script when given a
; certificate); a failed signature fails the build.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include x64.nsh
!include WinMessages.nsh

!define APP "DrobinekPlus"
!define EXE "DrobinekPlus.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\DrobinekPlus"
; The running program's objects in the session (src/ui/jedna_kopia_win.cpp).
!define MUTEX "Local\DrobinekPlus.Kopia"
!define CLOSE_EVENT "Local\DrobinekPlus.Zamknij"
!include "${FILES}"
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif

Name "${APP}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${APP}"
BrandingText "${APP} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1045 "ProductName" "${APP}"
VIAddVersionKey /LANG=1045 "FileDescription" "Instalator programu ${APP}"
VIAddVersionKey /LANG=1045 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "LegalCopyright" "Copyright 2026 DrobinekPlus team, GPL-3+"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_WELCOME
!define MUI_LICENSEPAGE_TEXT_TOP "Licencja GNU GPL w wersji 3, w oryginalnym brzmieniu angielskim."
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

Var AllUsers

; $0 = 1 while the program runs: its mutex exists in this session, or its file in
; $INSTDIR cannot be opened for writing (it is loaded; a process that just released its
; mutex keeps its files a moment longer).
!macro DrobinekRunningFunction un
Function ${un}DrobinekRunning
  StrCpy $0 0
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${MUTEX}") p.r1'
  ${If} $1 != 0
    System::Call 'kernel32::CloseHandle(p r1)'
    StrCpy $0 1
  ${ElseIf} ${FileExists} "$INSTDIR\${EXE}"
    ClearErrors
    FileOpen $1 "$INSTDIR\${EXE}" a
    ${If} ${Errors}
      StrCpy $0 1
    ${Else}
      FileClose $1
    ${EndIf}
  ${EndIf}
FunctionEnd

; Asks the running program to close itself and waits up to 20 s; $0 = 0 once it is gone.
Function ${un}DrobinekClose
  System::Call 'kernel32::OpenEventW(i 0x0002, i 0, w "${CLOSE_EVENT}") p.r1'
  ${If} $1 != 0
    System::Call 'kernel32::SetEvent(p r1)'
    System::Call 'kernel32::CloseHandle(p r1)'
  ${Else}
    ; an older version, without the event: its main window is closed as by its title bar
    FindWindow $1 "" "${APP}"
    ${If} $1 != 0
      SendMessage $1 ${WM_CLOSE} 0 0 /TIMEOUT=5000
    ${EndIf}
  ${EndIf}
  StrCpy $2 0
  ${Do}
    Call ${un}DrobinekRunning
    ${If} $0 == 0
    ${OrIf} $2 >= 200
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $2 $2 + 1
  ${Loop}
FunctionEnd

; Before any file is touched: a running program is asked to close (the question first,
; unless silent); when it stays, nothing is changed and the exit code is 2 (silent) or 1
; (the user said no or gave up).
Function ${un}DrobinekMeetRunning
  Call ${un}DrobinekRunning
  ${If} $0 == 0
    Return
  ${EndIf}
  ${IfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON1 \
      "Program ${APP} jest teraz uruchomiony.$\r$\n$\r$\nZamknąć go, aby kontynuować?" IDYES +3
      SetErrorLevel 1
      Quit
  ${EndIf}
  ${Do}
    Call ${un}DrobinekClose
    ${If} $0 == 0
      Return
    ${EndIf}
    ${If} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Nie udało się zamknąć programu ${APP}.$\r$\nZamknij go, a potem wybierz „Ponów próbę”." IDRETRY +3
      SetErrorLevel 1
      Quit
  ${Loop}
FunctionEnd
!macroend
!insertmacro DrobinekRunningFunction ""
!insertmacro DrobinekRunningFunction "un."

; All users when the installer runs with administrator rights, else the current user.
!macro DrobinekMode
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $AllUsers 1
    SetShellVarContext all
  ${Else}
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${EndIf}
!macroend

Function .onInit
  SetRegView 64
  !insertmacro DrobinekMode
  ${If} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\${APP}"
  ${EndIf}
FunctionEnd

Section "Program"
  Call DrobinekMeetRunning
  ; An older version here: its own uninstaller, silent and in place, removes its files
  ; (also those this version no longer has) and keeps the saved data.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  ${EndIf}
  !insertmacro DrobinekInstallFiles
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\DrobinekPlus.ico" 0

  ${If} $AllUsers == 1
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "DrobinekPlus team"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  ${Else}
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "DrobinekPlus team"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
  ${EndIf}
SectionEnd

; The uninstaller removes what was installed where it was: for all users when the machine's
; entry names this folder.
Function un.onInit
  SetRegView 64
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $AllUsers 1
    SetShellVarContext all
  ${Else}
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Call un.DrobinekMeetRunning
  !insertmacro DrobinekRemoveFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${APP}.lnk"
  ${If} $AllUsers == 1
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${Else}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ${EndIf}
  ; The user's saved data stays, unless asked after being told what goes (silent: it
  ; stays).  The whole folder goes: settings, results, the children's files.
  SetShellVarContext current
  ${If} $APPDATA != ""
  ${AndIf} ${FileExists} "$APPDATA\drobinekplus\*.*"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Czy usunąć także dane zapisane przez program ${APP}?$\r$\n$\r$\nZostanie usunięty cały folder$\r$\n$APPDATA\drobinekplus$\r$\nz zapisanymi ustawieniami (drobinekplus.conf), wynikami dzieci (wyniki.csv) i plikami każdego dziecka, a także dziennik uwag programu z folderu $LOCALAPPDATA\drobinekplus.$\r$\n$\r$\nTego nie można cofnąć." \
      /SD IDNO IDNO keep
    RMDir /r "$APPDATA\drobinekplus"
    ${If} $LOCALAPPDATA != ""
      RMDir /r "$LOCALAPPDATA\drobinekplus"
    ${EndIf}
  keep:
  ${EndIf}
SectionEnd
