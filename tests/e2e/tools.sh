#!/bin/bash
# The tools' command lines. Every program built from tools/ answers --help and -h with its usage
# on standard output and status 0, and writes nothing. The player refuses a time that is no
# number, naming it; says, as the demo does, that the music is missing or is no module; and for a
# script found nowhere names both places it looked: the folder it was started in and the staged
# data. Every tool reads its numbers whole and refuses what it cannot do with one line and
# status 2; fonttext names the characters it has no glyph for.
# Arguments: the quenmara executable (unused), the build folder.
tools_dir=$(readlink -f "$(dirname "$0")/../../tools")
. "$(dirname "$0")/lib/scratch.sh"

tools=()
for dir in "$tools_dir"/*/; do
    compgen -G "$dir*.cpp" >/dev/null && tools+=("$(basename "$dir")")
done
[ "${#tools[@]}" -ge 8 ] || fail "too few tools found in $tools_dir: ${tools[*]}"
for tool in "${tools[@]}"; do
    [ -x "$build/$tool" ] || fail "$tool is not built"
    for flag in --help -h; do
        mkdir help && cd help || fail "no scratch folder"
        "$build/$tool" "$flag" >out 2>err
        status=$?
        [ "$status" = 0 ] || fail "$tool $flag: exit code $status, expected 0"
        head -n1 out | grep -q "^usage: $tool " || fail "$tool $flag: no usage on standard output: $(cat out)"
        [ ! -s err ] || fail "$tool $flag wrote on standard error: $(cat err)"
        left=$(ls -A | grep -v -x -e out -e err)
        [ -z "$left" ] || fail "$tool $flag wrote in the working folder: $left"
        cd .. && rm -rf help
    done
done

# A command line a tool cannot use writes nothing and ends with a line on standard error: an
# option without its name, an option it does not know, a folder that is not there, a glyph
# folder without glyphs.
bad=("assetgen --font" "assetgen --bogus" "musicgen --ticks" "musicgen --bogus" "packer out.wdt"
     "packer --bogus ." "packer out.wdt nowhere" "fonttext nowhere T out.tga")
for line in "${bad[@]}"; do
    mkdir bad && cd bad || fail "no scratch folder"
    read -r -a args <<<"$line"
    "$build/${args[0]}" "${args[@]:1}" >out 2>err
    status=$?
    [ "$status" != 0 ] || fail "$line: exit code 0"
    [ -s err ] || fail "$line: nothing said on standard error"
    left=$(ls -A | grep -v -x -e out -e err)
    [ -z "$left" ] || fail "$line wrote in the working folder: $left"
    cd .. && rm -rf bad
done

# Times that are no numbers. The line names the argument; nothing is played.
for arg in abc -- 1x 2,5 ''; do
    "$build/player" "|script.wsc" 1 "$arg" >out 2>err
    status=$?
    [ "$status" = 2 ] || fail "time '$arg': exit code $status, expected 2"
    grep -q "^player: '$arg' is not a time" err || fail "time '$arg': $(cat err)"
    [ ! -s out ] || fail "time '$arg': a frame was played: $(cat out)"
done
"$build/player" "|script.wsc" 1 --tga >out 2>err
[ $? = 2 ] && grep -q -- "--tga needs a PREFIX" err || fail "--tga without its prefix: $(cat err)"
for arg in 1 13.5 .25 2e1; do
    "$build/player" "|script.wsc" "$arg" >out 2>err || fail "time '$arg' refused: $(cat err)"
done

# Arguments a tool cannot use, each read whole or refused: one line on standard error that says
# what is wrong, status 2, nothing played or written. FILE is a file where a folder goes; glyphs/
# is a glyph folder. Each row: the line's start, then the command line.
mkdir refused && cd refused && touch FILE && "$build/assetgen" --font glyphs || fail "no glyph folder"
refused=(
    "assetgen: cannot make the folder FILE/gfx/fonds (Not a directory)|assetgen FILE"
    "assetgen: cannot make the folder FILE/error (Not a directory)|assetgen --font FILE"
    "framescan: 'abc' is not a time for --from|framescan |script.wsc --from abc"
    "framescan: '2,5' is not a time for --to|framescan |script.wsc --to 2,5"
    "framescan: '8.5' is not a luma for --black|framescan |script.wsc --black 8.5"
    "framescan: '256' is not a luma for --lit|framescan |script.wsc --lit 256"
    "framescan: '1e999' is not a ratio for --stripe|framescan |script.wsc --stripe 1e999"
    "framescan: 'x' is not a time for --shot|framescan |script.wsc --shot x f.png"
    "framescan: cannot write x.bmp: a shot is written as .png or .tga|framescan |script.wsc --to 1 --shot 0.5 x.bmp"
    "framescan: cannot write shot: a shot is written as .png or .tga|framescan |script.wsc --to 1 --shot 0.5 shot"
    "fonttext: 'abc' is not a time|fonttext glyphs AB out.tga abc"
    "fonttext: '1,5' is not a time|fonttext glyphs AB out.tga 1,5"
    "player: --tga given twice (a, then b)|player |script.wsc --tga a --tga b 0"
    "player: '1e9' is past the script clock: frames 1/60 s apart stay distinct up to 262144 s|player |script.wsc 1e9"
    "player: '-262144' is past the script clock|player |script.wsc -262144"
    "soak: 'x' is not a number of script seconds for --seconds|soak --seconds x"
    "soak: '60fps' is not a number of frames for --fps|soak --fps 60fps"
    "soundcheck: '1,5' is not a number of seconds for --seconds|soundcheck --seconds 1,5"
    "packer: nowhere is not a folder|packer out.wdt nowhere"
)
for row in "${refused[@]}"; do
    said=${row%%|*}
    read -r -a args <<<"${row#*|}"
    timeout 60 "$build/${args[0]}" "${args[@]:1}" >out 2>err
    status=$?
    [ "$status" = 2 ] || fail "${row#*|}: exit code $status, expected 2: $(cat err)"
    [ "$(wc -l <err)" = 1 ] && grep -qF -- "$said" err || fail "${row#*|}: said $(cat err), expected $said"
    [ ! -s out ] || fail "${row#*|}: played or wrote: $(cat out)"
    left=$(ls -A | grep -v -x -e out -e err -e FILE -e glyphs)
    [ -z "$left" ] || fail "${row#*|} wrote in the working folder: $left"
done
# The same numbers where they are good, and what fonttext cannot draw named once each.
"$build/fonttext" glyphs "AB 1a?A" out.tga 12.5 >out 2>err || fail "fonttext at 12.5: $(cat err)"
grep -qx "fonttext: no glyph for ' ' 'a' '?': drawn as a red box (assetgen --font makes 0-9 and A-Z)" err ||
    fail "fonttext did not name what it cannot draw: $(cat err)"
"$build/fonttext" glyphs "AZ09" out.tga >out 2>err && [ ! -s err ] || fail "fonttext, every glyph drawn: $(cat err)"
"$build/fonttext" --help | grep -q "0-9 and the capitals A-Z" || fail "fonttext --help does not say what it draws"
"$build/player" "|script.wsc" --tga a 0 >out 2>err && [ -f a0.tga ] || fail "one --tga: $(cat err)"
# A time past an hour of script time: said before its frames are played (the play is cut short
# here once said).
printf 'partie(time(0))\n' >tiny.wsc
"$build/player" tiny.wsc 3601 >out 2>err &
player=$!
for _ in $(seq 300); do grep -q "this takes a while" err && break; kill -0 $player 2>/dev/null || break; sleep 0.1; done
kill $player 2>/dev/null; wait $player 2>/dev/null
grep -qx "player: every frame up to 3601 s is played first: 216060 frames, this takes a while" err ||
    fail "a long play is not announced: $(cat err)"
cd .. && rm -rf refused

# A folder of its own with the demo's data but no music, then a music file that is no module:
# the frames are played all the same, and one line says why the music is silent.
mkdir silent && cp "$build/stage/data.wdt" silent/ && cd silent || fail "no staged data.wdt"
"$build/player" "|script.wsc" 1 >out 2>err || fail "without its music: $(cat err)"
grep -qx "Music $PWD/finalqnm.xm cannot be read (No such file or directory): the demo plays silently" err || fail "no music, said: $(cat err)"
[ "$(wc -l <out)" = 1 ] || fail "without its music the frame was not played: $(cat out)"
echo "not a module" >finalqnm.xm
"$build/player" "|script.wsc" 1 >out 2>err || fail "with a music that is no module: $(cat err)"
grep -qx "Music $PWD/finalqnm.xm is not a module: the demo plays silently" err || fail "no module, said: $(cat err)"
cd ..
"$build/player" "|script.wsc" 1 >out 2>err || fail "with the staged music: $(cat err)"
! grep -q "^Music" err || fail "the staged music is there, yet: $(cat err)"

# A mistyped name, from a folder without data: looked for here, then in the staged data.
mkdir -p data
"$build/player" data/scrpt.wsc 1 >out 2>err
status=$?
[ "$status" = 255 ] || fail "a missing script: exit code $status, expected 255"
grep -q "^Fichier absent: data/scrpt.wsc (not in data.wdt, nor on disk at $build/stage/data/scrpt.wsc)" err ||
    fail "the staged places are not named: $(cat err)"
grep -qx "  at the folder the player was started in: not on disk at $PWD/data/scrpt.wsc either" err ||
    fail "the folder it was started in is not named: $(cat err)"
echo "ok: ${tools[*]} answer --help and -h and refuse what they cannot use; the player refuses times that are no numbers, says why the music is silent and where it looked for a script"
