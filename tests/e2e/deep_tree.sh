#!/bin/bash
# A scene tree as deep as the script is long plays: a cube hung at the end of a chain of 50,000
# Object3d nodes, each the pere of the next and placed where its parent is, draws the very frame
# of the same cube hung under one node, and the player ends normally.
# Arguments: the quenmara executable (unused), the build folder.
. "$(dirname "$0")/lib/scratch.sh"

# chain.wsc with DEPTH Null nodes above the cube.
chain() {
    awk -v depth="$1" 'BEGIN {
        p = "[time(0)|time(60)] "
        print "partie(time(0))"
        print p "rendu facette { type=poly, typerendu=flat, color=rgb(120;200;255), CalcNormal=PointFirst, TransformNormal=PolyPoint, TypeColor=Poly, CalcColor=NormalAlways}"
        print p "Mvt oeil { rx=equ(0.4 neg), ry=0, rz=0, tx=0, ty=equ(2.5 neg), tz=equ(6 neg), sx=1, sy=1, sz=1}"
        print p "Mvt pose { rx=0, ry=0, rz=0, tx=0, ty=0, tz=0, sx=1, sy=1, sz=1}"
        print p "Mvt tourne { rx=0, ry=equ(t 0.8 *), rz=0, tx=0, ty=0, tz=0, sx=equ(1 neg), sy=equ(1 neg), sz=equ(1 neg)}"
        print p "Object3d n0 { type=Null, Mvt=pose}"
        for (i = 1; i < depth; i++) print p "Object3d n" i " { type=Null, Mvt=pose, pere=n" i - 1 "}"
        print p "Object3d boite { type=Cube, Mvt=tourne, r0=facette, pere=n" depth - 1 "}"
        print p "Scene3d vue { Mvt=oeil, obj=n0, Zoom=256, tri=1}"
    }' >chain.wsc
}

chain 1
timeout -s KILL 60 "$build/player" chain.wsc --tga shallow 0.5 >shallow.out 2>shallow.err ||
    fail "one node above the cube: exit code $?: $(cat shallow.err)"
mean=$(convert shallow0.tga -format "%[fx:int(mean*1000)]" info:)
[ "$mean" -gt 0 ] || fail "the cube is not drawn: the frame is black"

chain 50000
timeout -s KILL 60 "$build/player" chain.wsc 0.5 >deep.out 2>deep.err
status=$?
[ "$status" = 0 ] || fail "50,000 nodes above the cube: exit code $status: $(tail -c 500 deep.err)"
[ "$(cat deep.out)" = "$(cat shallow.out)" ] ||
    fail "50,000 nodes above the cube draw '$(cat deep.out)', one node '$(cat shallow.out)'"
echo "ok: a cube under 50,000 nodes draws the frame it draws under one"
