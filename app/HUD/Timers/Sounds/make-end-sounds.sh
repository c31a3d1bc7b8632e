#!/usr/bin/env bash
# Makes the end-of-timer recordings committed beside this script: chimes, bells and effects synthesised with sox,
# the two voices spoken by espeak-ng in French and in English, everything encoded to MP3 with lame. The build only
# packs the MP3 files, so none of these tools is needed to build; run it again after changing a recipe.
# Needs: sox, espeak-ng, lame.
set -euo pipefail

out="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rate=44100
s() { sox -q -V1 "$@"; }
# A silent stretch of the given length, to place sounds in time.
gap() { s -n -r $rate -c 1 "$1" trim 0 "$2"; }
# A struck tone: partials (frequency:level pairs) mixed, then an exponential-looking decay.
strike() {
    local file=$1 length=$2
    shift 2
    local parts=()
    local i=0
    for partial in "$@"; do
        local freq=${partial%%:*} level=${partial##*:}
        s -n -r $rate -c 1 "$work/p$i.wav" synth "$length" sine "$freq" vol "$level" fade q 0.005 "$length" "$length"
        parts+=("$work/p$i.wav")
        i=$((i + 1))
    done
    if [ "${#parts[@]}" -gt 1 ]; then s -m "${parts[@]}" "$file"; else cp "${parts[0]}" "$file"; fi
}
noise_burst() { s -n -r $rate -c 1 "$1" synth "$2" "${3:-whitenoise}" fade q 0.002 "$2" "$2"; }
encode() { lame --quiet -m m -V 5 "$1" "$out/$2.mp3"; }

# diapason: the A of a tuning fork, long and pure.
strike "$work/diapason.wav" 2.6 440:0.7 880:0.05
encode "$work/diapason.wav" diapason

# bol: a singing bowl, inharmonic partials beating slowly.
strike "$work/bol-a.wav" 4.5 294:0.45 297:0.35 812:0.15 1570:0.06
s "$work/bol-a.wav" "$work/bol.wav" tremolo 0.9 25 reverb 40
encode "$work/bol.wav" bol

# le-soir: two bells, far away.
strike "$work/cloche.wav" 2.2 523:0.35 1046:0.12 1410:0.08 2090:0.04
gap "$work/g09.wav" 0.9
s "$work/g09.wav" "$work/cloche.wav" "$work/cloche2.wav"
s "$work/cloche.wav" -p pitch -300 | s -m - "$work/cloche2.wav" "$work/soir-a.wav"
s "$work/soir-a.wav" "$work/le-soir.wav" lowpass 1800 reverb 80 50 100 norm -6
encode "$work/le-soir.wav" le-soir

# chouette: the owl's two hoots.
s -n -r $rate -c 1 "$work/hou1.wav" synth 0.28 sine 430-390 fade q 0.04 0.28 0.12 vol 0.6
s -n -r $rate -c 1 "$work/hou2.wav" synth 0.55 sine 410-360 tremolo 7 30 fade q 0.05 0.55 0.3 vol 0.6
gap "$work/g02.wav" 0.2
s "$work/hou1.wav" "$work/g02.wav" "$work/hou2.wav" "$work/hou.wav"
s "$work/hou.wav" "$work/chouette.wav" reverb 30
encode "$work/chouette.wav" chouette

# trois-coups: three knocks on a stage floor.
noise_burst "$work/coup.wav" 0.12 brownnoise
s "$work/coup.wav" "$work/coup-f.wav" lowpass 300 gain 6
gap "$work/g05.wav" 0.5
s "$work/coup-f.wav" "$work/g05.wav" "$work/coup-f.wav" "$work/g05.wav" "$work/coup-f.wav" "$work/coups.wav"
s "$work/coups.wav" "$work/trois-coups.wav" reverb 50 norm -3
encode "$work/trois-coups.wav" trois-coups

# machine-a-ecrire: a few keys, the carriage and its bell.
noise_burst "$work/touche.wav" 0.03
s "$work/touche.wav" "$work/touche-f.wav" highpass 1500
gap "$work/g01.wav" 0.09
strike "$work/ding.wav" 0.8 2637:0.4 5274:0.1
s "$work/touche-f.wav" "$work/g01.wav" "$work/touche-f.wav" "$work/g01.wav" "$work/touche-f.wav" "$work/g01.wav" \
    "$work/ding.wav" "$work/machine.wav"
s "$work/machine.wav" "$work/machine-a-ecrire.wav" norm -3
encode "$work/machine-a-ecrire.wav" machine-a-ecrire

# minuteur-mecanique: the kitchen timer's bell, hammered fast.
strike "$work/sonnette.wav" 1.4 2200:0.4 3300:0.15
s "$work/sonnette.wav" "$work/minuteur-mecanique.wav" tremolo 28 90 norm -3
encode "$work/minuteur-mecanique.wav" minuteur-mecanique

# comptoir: the counter bell, one ding.
strike "$work/comptoir-a.wav" 1.2 2490:0.45 6230:0.12 7400:0.05
s "$work/comptoir-a.wav" "$work/comptoir.wav" norm -3
encode "$work/comptoir.wav" comptoir

# champagne: the cork, then the bubbles.
noise_burst "$work/bouchon.wav" 0.06 pinknoise
s -n -r $rate -c 1 "$work/bulles.wav" synth 1.8 whitenoise highpass 4000 tremolo 23 60 fade q 0.05 1.8 1.2 vol 0.25
s "$work/bouchon.wav" "$work/bulles.wav" "$work/champagne-a.wav"
s "$work/champagne-a.wav" "$work/champagne.wav" norm -3
encode "$work/champagne.wav" champagne

# applaudissements: a room clapping.
s -n -r $rate -c 1 "$work/salle.wav" synth 3 pinknoise bandpass 1800 1.2k tremolo 9 70 tremolo 13.3 60 \
    fade q 0.3 3 1.2
s "$work/salle.wav" "$work/applaudissements.wav" reverb 40 norm -3
encode "$work/applaudissements.wav" applaudissements

# bravo: one person clapping, alone.
noise_burst "$work/clap.wav" 0.05 whitenoise
s "$work/clap.wav" "$work/clap-f.wav" bandpass 1500 1k
gap "$work/g045.wav" 0.45
s "$work/clap-f.wav" "$work/g045.wav" "$work/clap-f.wav" "$work/g045.wav" "$work/clap-f.wav" "$work/bravo-a.wav"
s "$work/bravo-a.wav" "$work/bravo.wav" reverb 60 norm -3
encode "$work/bravo.wav" bravo

# The two voices, French and English.
speak() {
    local voice=$1 text=$2 name=$3
    espeak-ng -v "$voice" -s 140 -w "$work/$name-voix.wav" "$text"
    s "$work/$name-voix.wav" -r $rate -c 1 "$work/$name.wav" norm -3
    encode "$work/$name.wav" "$name"
}
speak fr "C’est fini." cest-fini
speak en "It's over." cest-fini-en
speak fr "Et voilà !" et-voila
speak en "There you go!" et-voila-en
