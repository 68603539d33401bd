program Hello;
begin
  WriteLn('Hello from the demo project!');
end.
