// The time of one frame driven from Java: the living-room script played through TidyHome over
// the stand-in host, several times; not part of the tests. Arguments: PACK SOURCE SCRATCH [RUNS].
package com.tidyhome.test;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;

public final class FrameBench {
    public static void main(String[] args) throws Exception {
        JvmTests.pack = args[0];
        JvmTests.source = Paths.get(args[1]);
        Path scratch = Files.createTempDirectory(Paths.get(args[2]), "bench");
        int runs = args.length > 3 ? Integer.parseInt(args[3]) : 5;
        List<String> script = Files.readAllLines(
                JvmTests.source.resolve("screens/livingroom/scripts/living_room.script"), StandardCharsets.UTF_8);
        for (int i = 0; i < runs; ++i) {
            try (JvmTests.Run r = new JvmTests.Run(Files.createTempDirectory(scratch, "run").resolve("settings"), 1024,
                    768, new com.tidyhome.host.StandInHost.Config())) {
                long start = System.nanoTime();
                JvmTests.play(r, script);
                long ns = System.nanoTime() - start;
                long frames = Math.round(r.game.time() * 60);
                System.out.printf("run %d: %d frames, %.1f us a frame%n", i, frames, ns / 1000.0 / frames);
            }
            com.tidyhome.host.StandInHost.uninstall();
        }
    }
}
