#!/bin/sh
# Runs the JVM tests under -Xcheck:jni, then again on a class path without the host activity;
# fails on their failure and on any JNI warning the VM prints.
# Usage: jvm_check.sh JAVA CLASSES LIBDIR PACK SOURCE SCRATCH
java=$1 classes=$2 libdir=$3 pack=$4 source=$5 scratch=$6
out=$scratch/jvm_tests.out
# The VM reads file names in the locale's encoding; the tests use names outside ASCII.
run() {
  LC_ALL=C.UTF-8 "$java" -Xcheck:jni -Dsun.jnu.encoding=UTF-8 -Dfile.encoding=UTF-8 \
    -Djava.library.path="$libdir" -cp "$1" com.tidyhome.test.JvmTests "$pack" "$source" "$scratch" $2 >>"$out" 2>&1
}
: >"$out"
run "$classes"
code=$?
partial=$scratch/classes-without-activity
rm -rf "$partial" && cp -r "$classes" "$partial" && rm -f "$partial/com/tidyhome/app/AppActivity.class"
run "$partial" without-activity || code=1
cat "$out"
if grep -q -e 'WARNING' -e 'FATAL ERROR' "$out"; then
  echo "FAIL: the VM reported JNI faults"
  exit 1
fi
exit $code
