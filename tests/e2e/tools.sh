#!/bin/bash
# The tools' command lines. Every program built from tools/ answers --help and -h with its usage
# on standard output and status 0, and writes nothing. The player refuses a time that is no
# number, naming it; says, as the demo does, that the music is missing or is no module; and for a
# script found nowhere names both places it looked: the folder it was started in and the staged
# data.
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
