#!/usr/bin/env bash
# Keeps the program's shape: the window composes the subsystems, never the
# other way round. Checks the tree it lies in, or the one given as its
# argument. Fails (exit 1) and names the line when
#   - a folder includes a header of a program folder its row below does not
#     list (the folders' order, bottom to top: each uses only folders below
#     it, and only those it needs),
#   - a subsystem, or a tool (which shares no code with the window), includes
#     a header of app/ (or the main form),
#   - a MainWindow:: member is defined outside app/,
#   - protocol/, records/, config/, analysis/ or the curve style include a widget
#     header (QtWidgets, Qwt, a Designer form),
#   - report/ or export/ include a header of results/ (the window's panel): the
#     curves' names and colours come from common/curvestyle.h.
#   - the program builds a path from its own folder outside Paths (common/),
#   - the results panel reads a file or runs events itself (a capture replay is
#     CaptureReplay's: the panel only receives the parser's signals).
set -uo pipefail
top=$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)
cd "$top"
status=0
src=(protocol records config analysis report export history fleet trend common serial results maintenance firmware)

# What each folder may include of the others. app/ composes them all; tools/
# share no code with the program.
declare -A may_use=(
    [protocol]=""
    [records]=""
    [config]="records"
    [analysis]="records"
    [common]="records"
    [serial]="protocol"
    [results]="protocol records analysis common"
    [export]="records analysis common"
    [report]="records analysis common"
    [history]="records analysis common"
    [fleet]="records analysis config common"
    [trend]="records analysis common export report"
    [maintenance]="serial protocol records config common"
    [firmware]="serial protocol common"
    [tools]=""
)
folders="protocol|records|config|analysis|common|serial|results|export|report|history|fleet|trend|maintenance|firmware|app"
for dir in "${!may_use[@]}"; do
    [ -d "$dir" ] || continue
    allowed=" $dir ${may_use[$dir]} "
    while IFS= read -r hit; do
        [ -n "$hit" ] || continue
        used=$(sed -E "s/.*#\s*include\s*[\"<]($folders)\/.*/\1/" <<<"$hit")
        if [[ "$allowed" != *" $used "* ]]; then
            echo "$dir/ may not include $used/ (it may use: ${may_use[$dir]:-no other folder}):"; echo "$hit"; status=1
        fi
    done < <(grep -rnE "#\s*include\s*[\"<]($folders)/" "$dir" --include='*.cpp' --include='*.h' 2>/dev/null)
done

hits=$(grep -rnE '#\s*include\s*["<](app/|ui_mainwindow\.h)' "${src[@]}" tools --include='*.cpp' --include='*.h' 2>/dev/null)
if [ -n "$hits" ]; then
    echo "An app/ header included outside app/:"; echo "$hits"; status=1
fi

hits=$(grep -rnE '\bMainWindow::' "${src[@]}" --include='*.cpp' --include='*.h' 2>/dev/null)
if [ -n "$hits" ]; then
    echo "A MainWindow:: definition outside app/:"; echo "$hits"; status=1
fi

# Every class header QtWidgets ships, plus the module header itself.
widgets=$(ls /usr/include/*/qt5/QtWidgets /usr/include/qt5/QtWidgets 2>/dev/null | grep -E '^Q[A-Za-z]+$' | sort -u)
pattern='QtWidgets|qwt_[a-z_]+\.h|ui_[a-z_]+\.h|QApplication|QWidget|QDialog|QMainWindow|QMessageBox|QLabel|QAction|QMenu'
if [ -n "$widgets" ]; then
    pattern="$pattern|$(echo "$widgets" | paste -sd'|')"
fi
hits=$(grep -rnE "#\s*include\s*[<\"](QtWidgets/)?($pattern)[>\"]" protocol records config analysis \
    common/curvestyle.h common/curvestyle.cpp --include='*.cpp' --include='*.h' 2>/dev/null)
if [ -n "$hits" ]; then
    echo "A widget header in protocol/, records/, config/, analysis/ or the curve style:"; echo "$hits"; status=1
fi

hits=$(grep -rnE '#\s*include\s*["<]results/' report export --include='*.cpp' --include='*.h' 2>/dev/null)
if [ -n "$hits" ]; then
    echo "A results/ header in report/ or export/:"; echo "$hits"; status=1
fi

# Where a file lies is Paths' answer alone (common/paths.*): beside the
# program when its folder is writable, the user's own folders when installed.
# A path built anywhere else from the program's folder breaks the installed
# program.
hits=$(grep -rnE 'applicationDirPath|m_currentPath|programDir\(\) *\+|"/?(Data|Maj|Doc)/?"|"/?config\.xml"' \
       "${src[@]}" app docs/screenshots --include='*.cpp' --include='*.h' 2>/dev/null \
       | grep -v '^common/paths\.' | grep -vE '^[^:]+:[0-9]+:\s*//')
if [ -n "$hits" ]; then
    echo "A path built outside Paths (common/paths.h):"; echo "$hits"; status=1
fi

hits=$(grep -nE '#\s*include\s*[<"](QtCore/|QtWidgets/)?(QFile|QFileDialog|QFileInfo|QSaveFile|QTextStream|QDataStream|QProgressDialog|QEventLoop)[>"]|processEvents|QEventLoop' \
       results/resultspanel.h results/resultspanel.cpp 2>/dev/null)
if [ -n "$hits" ]; then
    echo "File input or an event loop in the results panel (results/capturereplay.h replays captures):"; echo "$hits"; status=1
fi

[ $status -eq 0 ] && echo "layering: ok"
exit $status
