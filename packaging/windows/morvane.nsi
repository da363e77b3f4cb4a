; The Windows installer: the game's folder under Program Files, a Start menu
; entry, an entry in "Apps" (Add or remove programs) and an uninstaller.
; scripts/build_windows.sh runs makensis with
;   -DVERSION=1.0.0 -DSTAGE=<the unpacked zip's folder> -DOUTFILE=<setup.exe>
;   -DICON=<morvane.ico> -DSIZE_KB=<installed size> -DFILES=<install list>
;   -DREMOVE=<uninstall list>
; The two lists name every file and folder of the stage, so the uninstaller
; removes exactly what was installed: a "savedata" folder a player made
; beside the game stays, with everything in it.
Target amd64-unicode  ; a 64-bit installer for a 64-bit game (runs under wine64 alone too)
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\morvane"

Name "morvane"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\morvane"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "morvane ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "morvane"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "morvane installer"
VIAddVersionKey "LegalCopyright" "MIT licence"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles
LicenseData "${STAGE}\licences\morvane.txt"

; The game is 64-bit: its Apps entry goes into the 64-bit registry.
Section "morvane"
  SetRegView 64
  SetShellVarContext all
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\morvane.lnk" "$INSTDIR\morvane.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "morvane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "the morvane developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\morvane.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\morvane.lnk"
  !include "${REMOVE}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"  ; only when empty: saves kept beside the game stay
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
