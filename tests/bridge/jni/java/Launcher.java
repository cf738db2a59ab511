import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

// Loads the test's classes through a class loader of their own, as an app's classes are on a device:
// a native thread attached to the VM then finds only the system classes by name.
public class Launcher {
    public static void main(String[] args) throws Exception {
        URL classes = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes}, Launcher.class.getClassLoader())) {
            Class<?> main = Class.forName("Main", true, loader);
            String[] rest = new String[args.length - 1];
            System.arraycopy(args, 1, rest, 0, rest.length);
            main.getMethod("main", String[].class).invoke(null, (Object) rest);
        }
    }
}
