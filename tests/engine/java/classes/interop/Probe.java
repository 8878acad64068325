// What the interop tests call: static methods of every shape the engine's Java calls take. Each
// call is recorded as one line (the method, then each argument with its Java type), which the
// tests read back through Take().
package interop;

import java.util.ArrayList;
import java.util.List;

public final class Probe {
  private static final List<String> calls = new ArrayList<>();

  private Probe() {}

  private static String show(String text) {
    if (text == null) return "null";
    StringBuilder out = new StringBuilder("\"");
    text.codePoints()
        .forEach(
            c -> {
              if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
                out.appendCodePoint(c);
              } else {
                out.append(String.format("\\u{%X}", c));
              }
            });
    return out.append('"').toString();
  }

  private static String show(String[] texts) {
    if (texts == null) return "null";
    List<String> shown = new ArrayList<>();
    for (String text : texts) shown.add(show(text));
    return "[" + String.join(", ", shown) + "]";
  }

  /** The calls recorded since the last Take, one per line, and forgets them. */
  public static String Take() {
    String all = String.join("\n", calls);
    calls.clear();
    return all;
  }

  public static void Nothing() {
    calls.add("Nothing()");
  }

  public static void Text(String text) {
    calls.add("Text(String " + show(text) + ")");
  }

  public static void Numbers(int small, long large) {
    calls.add("Numbers(int " + small + ", long " + large + ")");
  }

  public static void Texts(String first, String[] rest) {
    calls.add("Texts(String " + show(first) + ", String[] " + show(rest) + ")");
  }

  public static boolean Flag(boolean flag) {
    calls.add("Flag(boolean " + flag + ")");
    return flag;
  }

  public static boolean Not(String text, boolean flag) {
    calls.add("Not(String " + show(text) + ", boolean " + flag + ")");
    return !flag;
  }

  /** Texts made on the Java side, for reading them in C++. */
  public static String Echo(String text) {
    return text;
  }

  public static String LoneSurrogates() {
    return "a\uD800b\uDC00c\uDBFF";
  }

  /**
   * Calls a method on null `rounds / 2` times and counts the NullPointerExceptions. Once compiled,
   * the JVM finds null through a memory fault it handles itself (SIGSEGV), so this needs its
   * signal handler to work inside the host process.
   */
  public static int NullChecks(int rounds) {
    int caught = 0;
    String[] values = {null, "x"};
    for (int i = 0; i < rounds; ++i) {
      try {
        caught -= values[i & 1].length() - 1;
      } catch (NullPointerException e) {
        ++caught;
      }
    }
    return caught;
  }

  /** Bytes of the Java heap in use once the collector has run. */
  public static long UsedHeapAfterCollection() {
    Runtime runtime = Runtime.getRuntime();
    for (int i = 0; i < 3; ++i) System.gc();
    return runtime.totalMemory() - runtime.freeMemory();
  }

  public static void Throws(String message) {
    throw new IllegalStateException(message);
  }

  public static void ThrowsBare() {
    throw new UnsupportedOperationException();
  }

  public static boolean ThrowsChecked() throws Exception {
    throw new java.io.IOException("disk gone");
  }
}
