#!/usr/bin/env bash
# Renders every sound of the manifest into the pack: espeak-ng voices, sox effects and music, lame MP3s.
#
#   make_sounds.sh MANIFEST OUTDIR [JOBS]
#
# The output is the same bytes on every run: sox runs with -R (fixed seeds for noise and dither),
# lame writes no dates, and nothing else reads the clock.
set -euo pipefail

RATE=44100
VOICE=(-v en-us+f4 -p 72 -s 150)  # a bright, lively voice for every line
XFADE=0.05                        # seconds of crossfade that close a loop

die() { echo "make_sounds: $*" >&2; exit 1; }
trim() { local s="$1"; s="${s#"${s%%[![:space:]]*}"}"; printf '%s' "${s%"${s##*[![:space:]]}"}"; }

# Seconds to a whole number of samples.
samples() { awk -v t="$1" -v r="$RATE" 'BEGIN { printf "%d", t * r + 0.5 }'; }

# sox with fixed seeds; intermediates are 32-bit float so layers can be mixed without clipping.
soxr() { sox -R -V1 "$@"; }
F32=(-e floating-point -b 32)

# say WORDS... OUT: one spoken line as a mono float WAV at RATE, its silent edges trimmed.
# SAYOPTS (espeak-ng options) may change the pitch or speed of one line.
SAYOPTS=""
say() {
    local out="${*: -1}" words="${*:1:$#-1}"
    local -a extra
    read -r -a extra <<<"$SAYOPTS"
    espeak-ng "${VOICE[@]}" "${extra[@]}" -w "$out.espeak.wav" "$words"
    soxr "$out.espeak.wav" "${F32[@]}" -c 1 "$out" rate "$RATE" highpass 90 treble +2 \
        silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse pad 0.02 0.06
    rm -f "$out.espeak.wav"
}

# layer TEXT OUT: one layer of a recipe, "[@SECONDS] synth ..." or "[@SECONDS] say WORDS".
layer() {
    local part out="$2" delay=0
    part="$(trim "$1")"
    if [[ "$part" == @* ]]; then
        delay="${part%% *}"
        delay="${delay#@}"
        part="$(trim "${part#* }")"
    fi
    if [[ "$part" == say\ * ]]; then
        say "${part#say }" "$out.say.wav"
        soxr "$out.say.wav" "${F32[@]}" "$out" pad "$delay"
        rm -f "$out.say.wav"
    else
        local -a args
        read -r -a args <<<"$part"
        # synth makes one channel per tone; the second step mixes them down and delays the layer.
        soxr -n -r "$RATE" "${F32[@]}" "$out.raw.wav" "${args[@]}"
        soxr "$out.raw.wav" -c 1 "$out" pad "$delay"
        rm -f "$out.raw.wav"
    fi
}

# recipe TEXT OUT: layers joined by " & " are mixed; " => EFFECTS" is applied to the mix.
recipe() {
    local text="$1" out="$2" post="norm -1"
    if [[ "$text" == *" => "* ]]; then
        post="$(trim "${text##* => }")"
        text="${text%% => *}"
    fi
    local -a parts mix=()
    local i=0 rest="$text"
    while :; do
        if [[ "$rest" == *" & "* ]]; then parts+=("${rest%% & *}"); rest="${rest#* & }"
        else parts+=("$rest"); break; fi
    done
    for p in "${parts[@]}"; do
        layer "$p" "$out.l$i.wav"
        mix+=(-v 1 "$out.l$i.wav")
        i=$((i + 1))
    done
    local -a postargs
    read -r -a postargs <<<"$post"
    if [ "$i" -eq 1 ]; then
        soxr "$out.l0.wav" "${F32[@]}" "$out" "${postargs[@]}"
    else
        soxr -m "${mix[@]}" "${F32[@]}" "$out" "${postargs[@]}"
    fi
    rm -f "$out".l*.wav
}

# loop SECONDS RECIPE OUT: the recipe rendered longer, then its tail crossfaded over its head, so
# the last sample runs straight into the first and the sound repeats without a seam. The fades are
# raised cosines summing to one: exact for the periodic layers (a period divides the loop), and
# the short dip they leave in noise is too brief to hear.
loop() {
    local len="$1" text="$2" out="$3" ls xs
    ls="$(samples "$len")"
    xs="$(samples "$XFADE")"
    recipe "$text" "$out.full.wav"
    local have
    have="$(soxi -s "$out.full.wav")"
    [ "$have" -ge $((ls + xs)) ] || die "$out: recipe gives $have samples, the loop needs $((ls + xs))"
    soxr "$out.full.wav" "$out.head.wav" trim 0 "${xs}s" fade h "${xs}s"
    soxr "$out.full.wav" "$out.tail.wav" trim "${ls}s" "${xs}s" fade h 0 "${xs}s" "${xs}s"
    soxr "$out.full.wav" "$out.body.wav" trim "${xs}s" "$((ls - xs))s"
    soxr -m -v 1 "$out.head.wav" -v 1 "$out.tail.wav" "$out.cross.wav"
    soxr "$out.cross.wav" "$out.body.wav" "${F32[@]}" "$out"
    rm -f "$out".full.wav "$out".head.wav "$out".tail.wav "$out".body.wav "$out".cross.wav
}

# instrument NAME PITCH N OUT: one note (or chord, or drum) of N samples for the music.
instrument() {
    local inst="$1" pitch="$2" n="$3" out="$4"
    local -a tones=()
    local p
    IFS='+' read -r -a tones <<<"$pitch"
    local -a syn=()
    case "$inst" in
    bell)  # a plucked string, softened: a toy harp
        for p in "${tones[@]}"; do syn+=(pluck "$p"); done
        soxr -n -r "$RATE" "${F32[@]}" "$out.raw.wav" synth "${n}s" "${syn[@]}" \
            remix - lowpass 3500 fade q 0.004 "${n}s" 0.05 ;;
    keys)  # soft offbeat chord
        for p in "${tones[@]}"; do syn+=(triangle "$p"); done
        soxr -n -r "$RATE" "${F32[@]}" "$out.raw.wav" synth "${n}s" "${syn[@]}" \
            remix - lowpass 2500 fade q 0.01 "${n}s" 0.12 ;;
    bass)
        for p in "${tones[@]}"; do syn+=(triangle "$p"); done
        soxr -n -r "$RATE" "${F32[@]}" "$out.raw.wav" synth "${n}s" "${syn[@]}" \
            remix - lowpass 900 fade q 0.008 "${n}s" 0.08 ;;
    drums)  # K kick, H hat, S clap
        case "$pitch" in
        K) soxr -n -r "$RATE" "${F32[@]}" "$out.raw.wav" synth 0.16 sine 140/45 fade q 0.002 0.16 0.13 pad 0 "${n}s" ;;
        H) soxr -n -r "$RATE" "${F32[@]}" "$out.raw.wav" synth 0.04 whitenoise highpass 7000 fade q 0.001 0.04 0.035 gain -8 pad 0 "${n}s" ;;
        S) soxr -n -r "$RATE" "${F32[@]}" "$out.raw.wav" synth 0.12 pinknoise bandpass 1800 1.2q fade q 0.002 0.12 0.1 gain -3 pad 0 "${n}s" ;;
        *) die "unknown drum $pitch" ;;
        esac ;;
    *) die "unknown instrument $inst" ;;
    esac
    # Exactly n samples, so the parts stay in time however long a note rings.
    soxr "$out.raw.wav" -c 1 "$out" trim 0 "${n}s" pad 0 "${n}s" trim 0 "${n}s"
    rm -f "$out.raw.wav"
}

# music NOTEFILE OUT: parts of "NOTE:BEATS" words ("R" a rest, "C4+E4" a chord), mixed
# (the note file's header describes its lines).
# The tune is rendered twice in a row through the reverb and the second pass kept, so the
# reverb tail of the last bar is already under the first: the loop has no seam.
music() {
    local file="$1" out="$2" tempo=120 dir
    dir="$out.parts"
    mkdir -p "$dir"
    declare -A inst gain notes
    local -a order=()
    local line key rest
    while IFS= read -r line || [ -n "$line" ]; do
        line="${line%%#*}"
        line="$(trim "$line")"
        [ -z "$line" ] && continue
        key="${line%% *}"
        rest="$(trim "${line#"$key"}")"
        case "$key" in
        tempo) tempo="$rest" ;;
        part)
            local name i g
            read -r name i g <<<"$rest"
            inst[$name]="$i"; gain[$name]="$g"; notes[$name]=""; order+=("$name") ;;
        *)
            [ -n "${inst[$key]+x}" ] || die "$file: unknown part $key"
            local times=1 k
            if [[ "$rest" =~ ^x([0-9]+)[[:space:]]+(.*)$ ]]; then
                times="${BASH_REMATCH[1]}"; rest="${BASH_REMATCH[2]}"
            fi
            for ((k = 0; k < times; k++)); do notes[$key]+=" $rest"; done ;;
        esac
    done <"$file"
    local beat
    beat="$(awk -v t="$tempo" 'BEGIN { print 60 / t }')"
    local -a mix=()
    local part total="" w pitch beats n cache
    for part in "${order[@]}"; do
        local -a seq=()
        local sum=0
        for w in ${notes[$part]}; do
            [ "$w" = "|" ] && continue
            [[ "$w" == *:* ]] || die "$file: '$w' in part $part is not NOTE:BEATS"
            pitch="${w%%:*}"; beats="${w#*:}"
            n="$(samples "$(awk -v b="$beats" -v s="$beat" 'BEGIN { print b * s }')")"
            sum=$((sum + n))
            cache="$dir/${part}_${pitch//+/_}_$n.wav"
            if [ ! -f "$cache" ]; then
                if [ "$pitch" = R ]; then soxr -n -r "$RATE" -c 1 "${F32[@]}" "$cache" trim 0 "${n}s"
                else instrument "${inst[$part]}" "$pitch" "$n" "$cache"; fi
            fi
            seq+=("$cache")
        done
        [ -z "$total" ] || [ "$total" -eq "$sum" ] || die "$file: part $part lasts $sum samples, not $total"
        total="$sum"
        soxr "${seq[@]}" "$dir/$part.wav"
        mix+=(-v "${gain[$part]}" "$dir/$part.wav")
    done
    soxr -m "${mix[@]}" "${F32[@]}" "$dir/mix.wav"
    soxr "$dir/mix.wav" "$dir/mix.wav" "$dir/twice.wav" reverb 30 50 60 0 0 -3
    soxr "$dir/twice.wav" "${F32[@]}" "$out" trim "${total}s" "${total}s" norm -1
    rm -rf "$dir"
}

# one OUTDIR MANIFESTDIR LINE: renders one manifest line into OUTDIR.
one() {
    local outdir="$1" mdir="$2" line="$3"
    local kind name a b
    IFS='|' read -r kind name a b <<<"$line"
    kind="$(trim "$kind")"; name="$(trim "$name")"; a="$(trim "$a")"; b="$(trim "${b:-}")"
    local work
    work="$(mktemp -d "$outdir/.work.XXXXXX")"
    local wav="$work/sound.wav"
    case "$kind" in
    voice) SAYOPTS="$b"; recipe "say $a" "$wav" ;;
    effect) recipe "$a" "$wav" ;;
    loop) loop "$a" "$b" "$wav" ;;
    music) music "$mdir/$a" "$wav" ;;
    *) die "$name: unknown kind '$kind'" ;;
    esac
    # SOUNDS_KEEP_WAV=DIR keeps the unencoded sound, to measure loops without the MP3 padding.
    [ -z "${SOUNDS_KEEP_WAV:-}" ] || cp "$wav" "$SOUNDS_KEEP_WAV/$name.wav"
    case "$name" in
    *.mp3)
        soxr "$wav" -b 16 -e signed-integer "$work/pcm.wav"
        local kbps=96
        [ "$kind" = music ] && kbps=128
        lame --quiet --noreplaygain -q 2 -m m -b "$kbps" "$work/pcm.wav" "$work/out" ;;
    *.wav) soxr "$wav" -b 16 -e signed-integer "$work/out.wav" && mv "$work/out.wav" "$work/out" ;;
    *) die "$name: neither .mp3 nor .wav" ;;
    esac
    mv "$work/out" "$outdir/$name"
    rm -rf "$work"
}

if [ "${1:-}" = --one ]; then
    shift
    one "$@"
    exit
fi

[ $# -ge 2 ] || die "usage: make_sounds.sh MANIFEST OUTDIR [JOBS]"
manifest="$1"; outdir="$2"; jobs="${3:-$(nproc)}"
mdir="$(cd "$(dirname "$manifest")" && pwd)"
mkdir -p "$outdir"
rm -rf "$outdir"/.work.*
lines=()
while IFS= read -r line || [ -n "$line" ]; do
    [[ "$line" =~ ^[[:space:]]*(#|$) ]] && continue
    lines+=("$line")
done <"$manifest"
start=$SECONDS
printf '%s\0' "${lines[@]}" | xargs -0 -n 1 -P "$jobs" bash "$0" --one "$outdir" "$mdir" ||
    die "some sounds failed"
echo "sounds: ${#lines[@]} files in $((SECONDS - start)) s"
